#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/Component.h"

namespace engine::i18n {

// Binds a text to a term: while enabled, the text shows the term's phrase in the current
// language with this binding's tokens filled, and follows language and token changes.
// Disabling the component switches the binding off; the text keeps what it last showed.
class LocalizedText final : public Component {
public:
    using Target = std::function<void(const std::string&)>;

    const std::string& Term() const { return _term; }
    void SetTerm(std::string term);
    void SetToken(const std::string& name, std::string value);

    // Where the text goes, usually a UI text's setter.
    void SetTarget(Target target);
    // What the binding last wrote.
    const std::string& Text() const { return _text; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _term;
    Tokens _tokens;
    Target _target;
    std::string _text;
    EventToken _subscription = 0;
};

}  // namespace engine::i18n
