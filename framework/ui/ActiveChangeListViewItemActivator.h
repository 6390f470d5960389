#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/ListViewItemActivator.h"

namespace framework {

// Selected shows the image's object, unselected hides it.
class ActiveChangeListViewItemActivator : public ListViewItemActivator {
public:
    void SetImage(engine::ui::Image* image) { _image = image; }
    void SetActive(bool value) override;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace framework
