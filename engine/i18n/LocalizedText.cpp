/*
 * Keeps a target showing the translated phrase of a term while the component is enabled. Setters,
 * enabling and language changes all lead to Refresh, and a nonzero subscription doubles as the
 * sign that the binding is on.
 */
#include "engine/i18n/LocalizedText.h"

#include "engine/loop/Engine.h"

namespace engine::i18n {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void LocalizedText::SetToken(const std::string& name, std::string value) {
    _tokens[name] = std::move(value);
    Refresh();
}

void LocalizedText::SetTarget(Target target) {
    _target = std::move(target);
    Refresh();
}

void LocalizedText::OnEnable() {
    // Must come before Refresh, which does nothing while the subscription is 0.
    _subscription = Engine::Current().GetSystem<Localization>().LanguageChanged.Subscribe(
        [this](const std::string&) { Refresh(); }, *this);
    Refresh();
}

void LocalizedText::OnDisable() {
    // Looks the system up by pointer, so a missing one just skips the unsubscribing.
    if (auto* localization = Engine::Current().FindSystem<Localization>()) {
        localization->LanguageChanged.Unsubscribe(_subscription);
    }
    _subscription = 0;
}

void LocalizedText::Refresh() {
    if (_subscription == 0 || _term.empty()) return;  // switched off, or not yet enabled
    _text = Engine::Current().GetSystem<Localization>().Phrase(_term, _tokens);
    if (_target) _target(_text);
}

}  // namespace engine::i18n
