#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/ui/EventSupportPanel.h"

namespace game {

// The panel an event page shows once its event has ended, completed or failed.
class BaseEventEnded : public EventSupportPanel {
public:
    // Prepares the texts and the icon before Show.
    virtual void Init(bool isCompleted) = 0;
};

// Completed and failed texts and icons; a text the template leaves empty reads as the default.
class DefaultEventEnded : public BaseEventEnded {
public:
    static constexpr const char* DEFAULT_COMPLETE_HEADER = "Completed!";
    static constexpr const char* DEFAULT_COMPLETE_INFO = "Well done,\nyou collected all!";
    static constexpr const char* DEFAULT_FAILED_HEADER = "Time is up!";
    static constexpr const char* DEFAULT_FAILED_INFO = "Don't be upset,\ntry next time.";

    // Set by the template.
    engine::Ref<engine::ui::Image> endPanelIcon;
    std::shared_ptr<engine::render::Sprite> completedSprite;
    std::shared_ptr<engine::render::Sprite> failedSprite;
    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::ui::Text> info;
    std::string completeHeader = DEFAULT_COMPLETE_HEADER;
    std::string completeInfo = DEFAULT_COMPLETE_INFO;
    std::string failedHeader = DEFAULT_FAILED_HEADER;
    std::string failedInfo = DEFAULT_FAILED_INFO;

    std::string CompleteHeader() const { return Or(completeHeader, DEFAULT_COMPLETE_HEADER); }
    std::string CompleteInfo() const { return Or(completeInfo, DEFAULT_COMPLETE_INFO); }
    std::string FailedHeader() const { return Or(failedHeader, DEFAULT_FAILED_HEADER); }
    std::string FailedInfo() const { return Or(failedInfo, DEFAULT_FAILED_INFO); }

    void Init(bool isCompleted) override;

private:
    static std::string Or(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }
};

}  // namespace game
