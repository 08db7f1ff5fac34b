/*
 * Keeps a process-wide list of pointers to instances it does not own and searches it by editor id.
 * An instance must be removed before it is deleted, since a search reads the entries it passes.
 */
#include "platform/UnityInstanceRegistry.h"

#include "platform/UnityInstance.h"

#include <algorithm>

namespace platform
{
UnityInstanceRegistry& UnityInstanceRegistry::get()
{
    static UnityInstanceRegistry registry;
    return registry;
}

void UnityInstanceRegistry::add (UnityInstance& instance)
{
    instances.push_back (&instance);
}

void UnityInstanceRegistry::remove (UnityInstance& instance)
{
    // Removing an instance that is not listed changes nothing.
    instances.erase (std::remove (instances.begin(), instances.end(), &instance), instances.end());
}

UnityInstance* UnityInstanceRegistry::findByEditorId (int editorId) const noexcept
{
    const auto found = std::find_if (instances.begin(), instances.end(),
                                     [editorId] (const UnityInstance* instance) { return instance->editorId() == editorId; });
    return found != instances.end() ? *found : nullptr;
}
} // namespace platform
