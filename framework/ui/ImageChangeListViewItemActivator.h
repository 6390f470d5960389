#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/ListViewItemActivator.h"

namespace framework {

// Selected shows the active image and hides the other; unselected the reverse.
class ImageChangeListViewItemActivator : public ListViewItemActivator {
public:
    void SetImages(engine::ui::Image* activeImage, engine::ui::Image* deactiveImage) {
        _activeImage = activeImage;
        _deactiveImage = deactiveImage;
    }
    void SetActive(bool value) override;

private:
    engine::Ref<engine::ui::Image> _activeImage;
    engine::Ref<engine::ui::Image> _deactiveImage;
};

}  // namespace framework
