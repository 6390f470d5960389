/*
 * Switches two whole game objects in opposite directions; an image that is not set is skipped.
 */
#include "framework/ui/ImageChangeListViewItemActivator.h"

namespace framework {

void ImageChangeListViewItemActivator::SetActive(bool value) {
    if (_activeImage) _activeImage->GetGameObject().SetActive(value);
    if (_deactiveImage) _deactiveImage->GetGameObject().SetActive(!value);
}

}  // namespace framework
