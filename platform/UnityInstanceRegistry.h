#pragma once

#include <vector>

namespace platform
{
class UnityInstance;

// The live instances, so that a GUI call for an editor that is gone (or never was) is dropped
// instead of reaching freed memory. Touched only on the message thread.
class UnityInstanceRegistry
{
public:
    static UnityInstanceRegistry& get();

    void add (UnityInstance& instance);
    void remove (UnityInstance& instance);
    UnityInstance* findByEditorId (int editorId) const noexcept;

private:
    std::vector<UnityInstance*> instances;
};
} // namespace platform
