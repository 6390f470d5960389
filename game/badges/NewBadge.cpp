/*
 * Turns the answers of shared rules into one marker's visibility, asked at start and again
 * whenever a rule raises Executed.
 */
#include "game/badges/NewBadge.h"

#include "framework/core/Debugger.h"

namespace game {

void NewBadge::Start() {
    _commands = MakeCommands();
    BaseUIComponent::Start();
    if (!transition) framework::Debugger::LogWarning("NewBadge: \"" + GetGameObject().Name() + "\" has no marker to show");
    // Asked directly once, because Executed tells only of later evaluations and the marker needs a
    // first state.
    Execute(nullptr);
    for (const std::shared_ptr<BadgeCommand>& command : _commands)
        _tokens.push_back(command->Executed.Subscribe([this](BadgeCommand& from) { Execute(&from); }));
}

void NewBadge::Execute(BadgeCommand*) {
    bool visible = false;
    for (const std::shared_ptr<BadgeCommand>& command : _commands) {
        command->SetVisibility(command->Predicate());
        if (command->Visibility()) {
            visible = true;
            break;
        }
    }
    _visibility = visible;
    if (transition && transition->Visible() != visible) transition->ChangeVisibility(visible, false, {}, {});
}

void NewBadge::OnDestroy() {
    // The rules can outlive this badge and their callbacks capture it, so the subscriptions must
    // go before it does.
    for (std::size_t i = 0; i < _tokens.size() && i < _commands.size(); ++i) _commands[i]->Executed.Unsubscribe(_tokens[i]);
    _tokens.clear();
    for (const std::shared_ptr<BadgeCommand>& command : _commands) command->Destruct();
    BaseUIComponent::OnDestroy();
}

}  // namespace game
