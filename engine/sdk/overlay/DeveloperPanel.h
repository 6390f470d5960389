#pragma once

#include "engine/core/Ref.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// The developer options as a panel in the window: the options by category, "-" and "+" for
// ints (a twentieth of the range a step), the value of texts, a button for each method.
class DeveloperPanel final : public IDeveloperPanelPresenter {
public:
    ~DeveloperPanel() override;

    static constexpr int SortingOrder = 32000;

    void Open(DeveloperOptions& options) override;
    void Refresh(DeveloperOptions& options) override;
    void Close() override;

private:
    void BuildRows(DeveloperOptions& options);

    Ref<GameObject> _root;
    Ref<GameObject> _content;
};

}  // namespace engine::sdk
