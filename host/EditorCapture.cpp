/*
 * Renders one picture through a temporary view, which detaches its texture afterwards.
 */
#include "host/EditorCapture.h"

#include "host/EditorView.h"

namespace host
{
EditorPicture captureEditor (const EffectInstance& instance)
{
    return EditorView (instance).render();
}
} // namespace host
