/*
 * Switches the assigned image's object on or off, doing nothing without an image.
 */
#include "framework/ui/ActiveChangeListViewItemActivator.h"

namespace framework {

void ActiveChangeListViewItemActivator::SetActive(bool value) {
    if (_image) _image->GetGameObject().SetActive(value);
}

}  // namespace framework
