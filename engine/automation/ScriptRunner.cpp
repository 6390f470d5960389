/*
 * Turns script text into numbered lines of words and runs them one at a time as polled steps, so a
 * command can stretch over many frames without blocking the loop. LoadText splits the text, Update
 * looks up the handler for the next line, and the handler checks its arguments and returns a
 * closure that Update polls until it reports done or failed. Anything a step must remember between
 * polls lives in the closure. Bad arguments are thrown as exceptions and unmet expectations come
 * back as failed results; both end in Fail, which stops the script at that line. A script has to
 * be loaded before the first Update, since with no lines Update finishes at once.
 */
#include "engine/automation/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/automation/UiDump.h"
#include "engine/automation/UiQuery.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine::automation {
namespace {

// Comparing the count of characters read with the text length turns away trailing junk: "5s"
// parses as 5 with one character used out of two, so it throws. The isfinite test is needed
// because stod accepts "inf" and "nan".
double ToNumber(const std::string& command, const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // A failed parse, whether not a number or out of range, leaves nothing used, so text such
        // as "abc" fails the length test below and gets the same message as other bad input.
        used = 0;
    }
    if (used != text.size() || value < 0 || !std::isfinite(value)) {
        throw std::invalid_argument(command + " needs a number of 0 or more, got \"" + text + "\"");
    }
    return value;
}

// The count leaves out the command name, which Update strips before it calls the handler. The
// exception is caught there and becomes the failure text of the script line.
void NeedArgs(const std::string& usage, const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count) throw std::invalid_argument("usage: " + usage);
}

// Builds the list shown in failure messages, for example "Play", "Shop" with the quotes included,
// or the bare word none for an empty list.
std::string Quoted(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string out;
    for (const auto& s : items) {
        std::string flat = s;
        for (char& c : flat) {
            // Labels can span several lines; flattening them keeps the failure message on one
            // line.
            if (c == '\n') c = ' ';
        }
        out += (out.empty() ? "\"" : ", \"") + flat + "\"";
    }
    return out;
}

// Matches a case-sensitive part of a single text: "Level" is found in "Level 12", but a phrase
// split over two texts is not.
bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
    for (const auto& t : texts) {
        if (t.find(wanted) != std::string::npos) return true;
    }
    return false;
}

// A forced tap goes straight to its target, past whatever covers it: down, up and click, from
// the target up to the first object that handles each.
ScriptRunner::Step ForcedTap(ScriptRunner& runner, const std::string& target, bool byPath) {
    // The closure's own captures are const when it is called, so the changing value sits behind a
    // shared pointer, which copies of the std::function also share. A value of -1 means the clock
    // has not started; the first poll sets it.
    auto start = std::make_shared<double>(-1);
    return [&runner, target, byPath, start]() {
        if (*start < 0) *start = runner.Now();
        // Dropping 5 characters removes the "path:" prefix, so "path:A/B/C" looks up A/B/C.
        GameObject* found = byPath ? UiQuery::FindByPath(target.substr(5)) : UiQuery::FindLabelled(target);
        if (!found || !found->ActiveInHierarchy()) {
            // The small tolerance absorbs rounding in summed frame times, which could otherwise
            // cost one more frame. The 5 s in the message below is plain text, so it has to change
            // together with TapTimeout.
            if (runner.Now() - *start < ScriptRunner::TapTimeout - 1e-9)
                return ScriptRunner::StepResult::Wait();
            return ScriptRunner::StepResult::Fail("expected to force a tap on " +
                                                  (byPath ? target : "\"" + target + "\"") +
                                                  " within 5 s; there is no such active object");
        }
        // Neither reachability, interactability nor the event system's enabled state is checked on
        // this route; being active is enough.
        input::PointerEventData data;
        data.position = data.pressPosition = UiQuery::ScreenRect(*found).Center();
        data.eligibleForClick = true;
        const Ref<GameObject> ref(found);
        for (const auto kind :
             {input::EventKind::PointerDown, input::EventKind::PointerUp, input::EventKind::PointerClick}) {
            // One data object serves all three events, so it is reset before each dispatch. All
            // three go out within a single poll, with no frame between them.
            data.Reset();
            input::ExecuteEvents::ExecuteHierarchy(ref, data, kind);
        }
        return ScriptRunner::StepResult::Done();
    };
}

// A tap as a finger makes it: pointer down on the target's centre, then up the next frame. The
// target is looked for every frame until it is found or the tap times out.
ScriptRunner::Step PointerTap(ScriptRunner& runner, std::function<GameObject*(std::string& why)> find,
                              std::string what) {
    // Phase 0 looks for the target, phase 1 releases the pointer, and phase 2 reports done. A tap
    // found on its first poll therefore spans two frames: one after the down and one after the up.
    struct State {
        double start = -1;
        int phase = 0;
        Vector2 point;
    };
    auto state = std::make_shared<State>();
    return [&runner, find = std::move(find), what = std::move(what), state]() {
        if (state->start < 0) state->start = runner.Now();
        // The timeout applies only in this phase. Once the pointer is down the release always
        // follows on the next poll, so a tap does not end with the pointer still held.
        if (state->phase == 0) {
            std::string why;
            GameObject* found = find(why);
            // Input switched off would swallow the tap: wait for it to come back.
            input::EventSystem& events = input::EventSystem::Current();
            if (found && !events.IsEnabled()) {
                // Replaces the finder's reason and clears the target, so a switched-off input
                // takes the same wait-or-time-out path as a missing target.
                why = "input stayed switched off; held locks: " + Quoted(events.HeldLocks());
                found = nullptr;
            }
            if (!found) {
                if (runner.Now() - state->start >= ScriptRunner::TapTimeout - 1e-9)
                    return ScriptRunner::StepResult::Fail("expected to tap " + what + " within 5 s; " + why);
                return ScriptRunner::StepResult::Wait();
            }
            // The point is kept for the release, so down and up land on the same spot even if the
            // target moves or disappears in between.
            state->point = UiQuery::ScreenRect(*found).Center();
            input::Input::QueuePointerDown(input::Input::MousePointer, state->point);
            state->phase = 1;
            return ScriptRunner::StepResult::Wait();
        }
        if (state->phase == 1) {
            input::Input::QueuePointerUp(input::Input::MousePointer, state->point);
            state->phase = 2;
            // Waiting once more lets a frame run with the queued release before the next command
            // starts.
            return ScriptRunner::StepResult::Wait();
        }
        return ScriptRunner::StepResult::Done();
    };
}

}  // namespace

// The built-in commands go in first, so a later Register under the same name replaces one of them.
ScriptRunner::ScriptRunner(Engine& engine) : _engine(engine) {
    RegisterBuiltIns();
}

void ScriptRunner::Register(const std::string& command, Handler handler) {
    _handlers[command] = std::move(handler);
}

double ScriptRunner::Now() const {
    return _engine.GetFrameTime().unscaledTime;
}

// Quotes may open and close inside a word: a"b c"d gives the single word ab cd. A backslash
// outside quotes, or before any character other than a quote or backslash, is kept as it is.
std::vector<std::string> ScriptRunner::Tokenise(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // inWord is tracked apart from the text so that "" still yields an argument, an empty one.
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            // The cast matters for bytes above 127, as in UTF-8 text, because isspace is undefined
            // for negative values.
            inWord = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw std::invalid_argument("a quote is not closed");
    if (inWord) words.push_back(word);
    return words;
}

bool ScriptRunner::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        _status = Status::Failed;
        _failure = "cannot read script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadText(text.str());
    // The result is also false when the file was read but a line in it could not be split into
    // words.
    return _status != Status::Failed;
}

// The whole script is split before any command runs, so an unclosed quote on the last line fails
// it up front. Unknown commands and wrong arguments show up only when their line is reached.
void ScriptRunner::LoadText(const std::string& text) {
    _lines.clear();
    _next = 0;
    _status = Status::Running;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the numbers in failure messages match the
        // file.
        ++number;
        // A # outside quotes starts a comment.
        bool quoted = false;
        std::size_t cut = raw.size();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) quoted = !quoted;
            // In tap "Room #3" # go in, the first # is inside quotes and stays; the second one
            // cuts the line.
            if (raw[i] == '#' && !quoted) {
                cut = i;
                break;
            }
        }
        try {
            auto words = Tokenise(raw.substr(0, cut));
            if (!words.empty()) _lines.push_back({number, std::move(words)});
        } catch (const std::invalid_argument& e) {
            Fail(number, e.what());
            return;
        }
    }
}

// Dropping the current step also frees the state its closure holds. Update does not poll again
// after this, because its loop runs only while the status is Running.
void ScriptRunner::Fail(int line, const std::string& why) {
    _status = Status::Failed;
    _failure = "script line " + std::to_string(line) + ": " + why;
    _current = nullptr;
}

// Commands that finish at once run back to back in the same call; only a waiting step, a failure
// or the end of the script leaves the loop. After the script has ended, further calls just return
// the final status.
ScriptRunner::Status ScriptRunner::Update() {
    while (_status == Status::Running) {
        if (!_current) {
            // The finish request is looked at only between commands, so a step that is still
            // waiting runs to its end first.
            if (_finishRequested || _next >= _lines.size()) {
                _status = Status::Finished;
                break;
            }
            const Line& line = _lines[_next++];
            // The number is copied because a step may fail in a later call, when the line it came
            // from is no longer at hand.
            _currentLine = line.number;
            auto handler = _handlers.find(line.words[0]);
            if (handler == _handlers.end()) {
                Fail(line.number, "unknown command \"" + line.words[0] + "\"");
                break;
            }
            try {
                _current = handler->second(std::vector<std::string>(line.words.begin() + 1, line.words.end()),
                                           *this);
            } catch (const std::exception& e) {
                Fail(line.number, e.what());
                break;
            }
        }
        StepResult result;
        try {
            result = _current();
        } catch (const std::exception& e) {
            // An exception from a polled step becomes an ordinary failure, so it is reported with
            // its line number and does not escape into the frame loop.
            result = StepResult::Fail(std::string("the command threw: ") + e.what());
        }
        if (result.status == Status::Running) break;
        if (result.status == Status::Failed) {
            Fail(_currentLine, result.message);
            break;
        }
        _current = nullptr;
    }
    return _status;
}

void ScriptRunner::RegisterBuiltIns() {
    Register("wait", [](const std::vector<std::string>& args, ScriptRunner& runner) -> Step {
        NeedArgs("wait SECONDS", args, 1);
        const double seconds = ToNumber("wait", args[0]);
        auto start = std::make_shared<double>(-1);
        return [&runner, seconds, start]() {
            if (*start < 0) *start = runner.Now();
            // At 1/60 s a frame, wait 0.05 ends after three frames; the tolerance keeps a sum just
            // under 0.05 from adding a fourth. A wait of 0 is done on its first poll.
            return runner.Now() - *start >= seconds - 1e-9 ? StepResult::Done() : StepResult::Wait();
        };
    });
    Register("frames", [](const std::vector<std::string>& args, ScriptRunner&) -> Step {
        NeedArgs("frames COUNT", args, 1);
        const double count = ToNumber("frames", args[0]);
        if (count != std::floor(count))
            throw std::invalid_argument("frames needs a whole number, got \"" + args[0] + "\"");
        auto left = std::make_shared<long>(static_cast<long>(count));
        // The count is tested before it is lowered: frames 2 waits at 2 and at 1, then is done at
        // 0, so exactly two frames pass.
        return [left]() { return (*left)-- <= 0 ? StepResult::Done() : StepResult::Wait(); };
    });
    Register("tap", [](const std::vector<std::string>& args, ScriptRunner& runner) -> Step {
        const char* usage = "tap \"LABEL\" [force] or tap path:A/B/C [force]";
        if (args.size() == 2 && args[1] != "force")
            throw std::invalid_argument(std::string("usage: ") + usage);
        // Two arguments have been dealt with above, so this leaves exactly one as the other valid
        // form.
        if (args.size() != 2) NeedArgs(usage, args, 1);
        const std::string target = args[0];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test.
        const bool byPath = target.rfind("path:", 0) == 0;
        if (args.size() == 2) return ForcedTap(runner, target, byPath);
        // The finder runs on every poll until it succeeds, and each miss rewrites the reason; the
        // message shown at the timeout describes the last attempt.
        return PointerTap(runner, [target, byPath](std::string& why) -> GameObject* {
            if (!byPath) {
                GameObject* found = UiQuery::FindByLabel(target);
                if (!found)
                    why = "no reachable, interactable element reads \"" + target +
                          "\"; visible texts: " + Quoted(UiQuery::VisibleStrings());
                return found;
            }
            GameObject* found = UiQuery::FindByPath(target.substr(5));
            if (!found || !found->ActiveInHierarchy()) {
                why = "no active object at " + target.substr(5);
                return nullptr;
            }
            // The checks go from active to reachable to interactable, so the reason names the
            // first one that stopped the tap.
            if (!UiQuery::IsReachable(*found)) {
                why = target.substr(5) + " is covered or not a raycast target";
                return nullptr;
            }
            if (!UiQuery::IsInteractable(*found)) {
                why = target.substr(5) + " is not interactable";
                return nullptr;
            }
            return found;
        }, byPath ? target : "\"" + target + "\"");
    });
    Register("tap-first", [](const std::vector<std::string>& args, ScriptRunner& runner) -> Step {
        if (args.empty()) throw std::invalid_argument("usage: tap-first \"LABEL\" [\"LABEL\" ...]");
        // Order decides only between labels that can be tapped on the same poll: with "Skip"
        // "Next", a visible "Next" is tapped at once even if "Skip" would appear a frame later.
        return PointerTap(runner, [labels = args](std::string& why) -> GameObject* {
            // The first label in the given order that can be tapped now wins.
            for (const std::string& label : labels) {
                if (GameObject* found = UiQuery::FindByLabel(label)) return found;
            }
            why = "none is reachable and interactable; visible texts: " + Quoted(UiQuery::VisibleStrings());
            return nullptr;
        }, "one of " + Quoted(args));
    });
    Register("expect", [](const std::vector<std::string>& args, ScriptRunner& runner) -> Step {
        if (args.size() != 2)
            throw std::invalid_argument(
                "usage: expect text \"TEXT\" | expect no-text \"TEXT\" | expect path A/B/C | "
                "expect no-path A/B/C | expect scene NAME");
        const std::string kind = args[0], wanted = args[1];
        auto start = std::make_shared<double>(-1);
        if (kind == "text" || kind == "no-text") {
            const bool present = kind == "text";
            return [&runner, wanted, present, start]() {
                if (*start < 0) *start = runner.Now();
                const auto texts = UiQuery::VisibleStrings();
                // One comparison serves both forms: for no-text, present is false, so finding
                // nothing counts as success. That passes on the first poll without the text and
                // does not check that it stays away. Because this comes before the timeout test, a
                // match on the last poll still counts.
                if (Contains(texts, wanted) == present) return StepResult::Done();
                if (runner.Now() - *start < TextTimeout - 1e-9) return StepResult::Wait();
                return StepResult::Fail(std::string(present ? "expected a visible text containing \""
                                                            : "expected no visible text containing \"") +
                                        wanted + "\" within 5 s; visible texts: " + Quoted(texts));
            };
        }
        if (kind == "scene") {
            return [&runner, wanted, start]() {
                if (*start < 0) *start = runner.Now();
                SceneManager& scenes = runner.GetEngine().Scenes();
                // The name alone is not enough: loading must be over too, so the commands that
                // follow do not start in the middle of a load.
                if (!scenes.IsLoading() && scenes.ActiveSceneName() == wanted) return StepResult::Done();
                if (runner.Now() - *start < SceneTimeout - 1e-9) return StepResult::Wait();
                return StepResult::Fail("expected scene \"" + wanted +
                                        "\" within 10 s; the active scene is \"" + scenes.ActiveSceneName() +
                                        "\"");
            };
        }
        if (kind == "path" || kind == "no-path") {
            const bool present = kind == "path";
            return [&runner, wanted, present, start]() {
                if (*start < 0) *start = runner.Now();
                const GameObject* found = UiQuery::FindByPath(wanted);
                // An inactive object counts as absent, so expect no-path passes for one that
                // exists but is switched off.
                if ((found && found->ActiveInHierarchy()) == present) return StepResult::Done();
                if (runner.Now() - *start < TextTimeout - 1e-9) return StepResult::Wait();
                return StepResult::Fail(
                    std::string(present ? "expected an active object at " : "expected no active object at ") +
                    wanted + " within 5 s");
            };
        }
        throw std::invalid_argument("expect knows text, no-text, path, no-path and scene, not \"" + kind +
                                    "\"");
    });
    Register("screenshot", [](const std::vector<std::string>& args, ScriptRunner&) -> Step {
        NeedArgs("screenshot FILE", args, 1);
        const std::string path = args[0];
        // The capture happens when the step is polled, after all earlier commands are done, and a
        // failed write fails the script.
        return [path]() {
            return render::RenderSystem::Current().Screenshot(path)
                       ? StepResult::Done()
                       : StepResult::Fail("could not write screenshot " + path);
        };
    });
    Register("dump", [](const std::vector<std::string>& args, ScriptRunner&) -> Step {
        NeedArgs("dump FILE", args, 1);
        const std::string path = args[0];
        return [path]() {
            return UiDump::Write(path) ? StepResult::Done()
                                       : StepResult::Fail("could not write UI dump " + path);
        };
    });
    Register("screen", [](const std::vector<std::string>& args, ScriptRunner&) -> Step {
        const char* usage = "screen WIDTH HEIGHT | screen dpi DPI | screen safe-area LEFT TOP RIGHT BOTTOM";
        if (args.empty()) throw std::invalid_argument(std::string("usage: ") + usage);
        // Arguments are parsed here, so a bad one fails before the screen is touched; the change
        // itself is made when the step is polled.
        std::function<void()> apply;
        if (args[0] == "dpi") {
            NeedArgs(usage, args, 2);
            const float dpi = static_cast<float>(ToNumber("screen dpi", args[1]));
            apply = [dpi] { render::Screen::SetDpi(dpi); };
        } else if (args[0] == "safe-area") {
            // The count of 5 includes the safe-area word itself.
            NeedArgs(usage, args, 5);
            const render::SafeAreaInsets insets{static_cast<float>(ToNumber("screen safe-area", args[1])),
                                                static_cast<float>(ToNumber("screen safe-area", args[2])),
                                                static_cast<float>(ToNumber("screen safe-area", args[3])),
                                                static_cast<float>(ToNumber("screen safe-area", args[4]))};
            apply = [insets] { render::Screen::SetSafeAreaInsets(insets); };
        } else {
            // Any other first word lands here and must be a number, so screen foo 5 fails with the
            // message from ToNumber. Fractions are rounded: 720.6 becomes 721.
            NeedArgs(usage, args, 2);
            const int width = static_cast<int>(std::lround(ToNumber("screen", args[0])));
            const int height = static_cast<int>(std::lround(ToNumber("screen", args[1])));
            apply = [width, height] { render::Screen::SetSize(width, height); };
        }
        return [apply]() {
            apply();
            return StepResult::Done();
        };
    });
    Register("quit", [](const std::vector<std::string>& args, ScriptRunner& runner) -> Step {
        NeedArgs("quit", args, 0);
        return [&runner]() {
            // This only sets a flag. Update sees it right after this step is done, ends the script
            // as Finished in the same call and skips the remaining lines, so the exit code is 0.
            runner.Finish();
            return StepResult::Done();
        };
    });
}

}  // namespace engine::automation
