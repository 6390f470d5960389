/*
 * Hands non-empty templates with their arguments to the engine's list formatter, which does the
 * substitution.
 */
#include "framework/ui/StringArgFormatter.h"

namespace framework {

std::string StringArgFormatter::GetText(std::string_view text,
                                        std::span<const engine::FormatArg> args) const {
    if (text.empty()) return std::string(text);
    return engine::FormatList(text, args);
}

}  // namespace framework
