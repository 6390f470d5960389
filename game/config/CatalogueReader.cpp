/*
 * Turns parser events into table entries through small state machines: an event is accepted only
 * in a state that expects it, and a handler that returns false declines the text. LevelsReader
 * walks the root, its Meta and Levels objects and one level record at a time, handing unknown
 * members to a Skipper; TableReader does the same for a flat map and skips nothing. The TryRead
 * overloads choose the reader by table type and pass its verdict on. A reader's state spans the
 * whole text, so each read makes a fresh one.
 */
#include "game/config/CatalogueReader.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/json/EventReader.h"
#include "engine/json/Json.h"
#include "engine/json/Traits.h"

namespace game {
namespace {

using engine::json::EventReader;
using Text = EventReader::Text;

// Passes over one value of any shape, a member the tables do not hold.
class Skipper {
public:
    // Called right after an unknown key, so the next event is that key's value; depth 0 means none
    // of its containers is open yet.
    void Start() {
        _active = true;
        _depth = 0;
    }
    bool Active() const { return _active; }
    // At depth 0 the scalar is the whole skipped value and ends the skip; deeper it is only an
    // element, so the value [1, 2] ends at its bracket and not at the 1.
    bool Scalar() {
        if (_depth == 0) _active = false;
        return true;
    }
    // Deep nesting is left to the general reader, which knows where its limit was passed.
    bool Open() { return ++_depth < engine::Json::MaxDepth / 2; }
    // The bracket that brings the depth back to 0 closes the skipped value: for [[1]] the depth
    // runs 1, 2, 1, 0.
    bool Close() {
        if (--_depth == 0) _active = false;
        return true;
    }

private:
    bool _active = false;
    int _depth = 0;
};

// An int as the typed reader takes it from a JSON integer; a number it would take in another
// form (a whole double, a numeric text) declines.
bool FitsInt(std::int64_t value) {
    // Has to come before the cast to int: 2147483648 is refused here instead of turning into
    // another number.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// _at says which event may come next, while _member and _inMeta say where a value goes. Handlers
// ask the Skipper first, because during a skip _at still holds TopKey or MemberKey and would judge
// the nested events wrongly.
class LevelsReader : public EventReader {
public:
    explicit LevelsReader(LevelsData& into) : _into(into) {}

    // A null counts as a member's value and leaves an int or language as it was before. In place
    // of the root, Meta, Levels, a level or a word it declines.
    bool null() {
        if (_skip.Active()) return _skip.Scalar();
        if (_at != At::MemberValue) return false;
        // None for an optional member, empty for the groups; the meta difficulty has no none.
        if (_member == Member::Difficulty && _inMeta) return false;
        if (_member == Member::Words) _level.WordIDs.clear();
        _at = At::MemberKey;
        return true;
    }
    // No member of a record is a boolean, so one is accepted only inside a skipped value.
    bool boolean(bool) { return _skip.Active() && _skip.Scalar(); }
    bool number_integer(std::int64_t value) { return _skip.Active() ? _skip.Scalar() : Integer(value); }
    bool number_unsigned(std::uint64_t value) {
        if (_skip.Active()) return _skip.Scalar();
        // Compared while still unsigned: cast first, 18446744073709551615 would become -1 and pass
        // FitsInt.
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) &&
               Integer(static_cast<std::int64_t>(value));
    }
    bool number_float(double, const Text&) { return _skip.Active() && _skip.Scalar(); }
    bool string(Text& value) {
        if (_skip.Active()) return _skip.Scalar();
        // The state stays Word after each string, so the list takes words until end_array.
        if (_at == At::Word) {
            _level.WordIDs.push_back(std::move(value));
            return true;
        }
        if (_at != At::MemberValue || _member != Member::Language) return false;
        (_inMeta ? _into.Meta.Language : _level.Language) = std::move(value);
        _at = At::MemberKey;
        return true;
    }
    // Objects open in four places: the root, Meta, Levels and a single level. Anywhere else, such
    // as inside the word list, one declines.
    bool start_object(std::size_t) {
        if (_skip.Active()) return _skip.Open();
        switch (_at) {
            case At::Root:
                _at = At::TopKey;
                return true;
            case At::MetaValue:
                BeginRecord(true);
                return true;
            case At::LevelsValue:
                _at = At::LevelKey;
                return true;
            case At::LevelValue:
                // The same record serves one level after another and was moved from when the last
                // one ended, so it starts anew here; a member the level omits then has its default
                // and not a leftover.
                _level = LevelJsonData{};
                BeginRecord(false);
                return true;
            default:
                return false;
        }
    }
    bool key(Text& name) {
        if (_skip.Active()) return true;
        switch (_at) {
            case At::TopKey:
                return TopKey(name);
            case At::LevelKey:
                // The key comes before the record, so it is held here until end_object stores both
                // together.
                _number = std::move(name);
                _at = At::LevelValue;
                return true;
            case At::MemberKey:
                return MemberKey(name);
            default:
                return false;
        }
    }
    bool end_object() {
        if (_skip.Active()) return _skip.Close();
        switch (_at) {
            case At::TopKey:
                _at = At::Done;
                return true;
            case At::LevelKey:
                _at = At::TopKey;
                return true;
            case At::MemberKey:
                // Meta and a level both end in MemberKey; only _inMeta tells which object the
                // reader returns to.
                if (_inMeta) {
                    _at = At::TopKey;
                    return true;
                }
                _at = At::LevelKey;
                // emplace never replaces an entry, so a level key given twice yields false and
                // declines the text.
                return _into.Levels.emplace(std::move(_number), std::move(_level)).second;
            default:
                return false;
        }
    }
    bool start_array(std::size_t) {
        if (_skip.Active()) return _skip.Open();
        if (_at != At::MemberValue || _member != Member::Words) return false;
        _level.WordIDs.clear();
        _at = At::Word;
        return true;
    }
    bool end_array() {
        if (_skip.Active()) return _skip.Close();
        if (_at != At::Word) return false;
        _at = At::MemberKey;
        return true;
    }

private:
    enum class At { Root, TopKey, MetaValue, LevelsValue, LevelKey, LevelValue, MemberKey, MemberValue, Word, Done };
    // The order has to follow the name lists in MemberKey, whose index is cast to this type: "r"
    // is found at 2, which is MaxRow. None is only the starting value.
    enum class Member { Difficulty, Language, MaxRow, GroupCount, Words, None };

    // The member an exact name stands for; a name that differs only in case is the general
    // reader's to match, so it declines the whole text.
    static bool Match(std::string_view name, std::initializer_list<std::string_view> names, int& found) {
        // A true result with found at -1 means an unknown name, to be skipped. For "levels" the
        // first candidate does not match and the second differs only in case, so the result is
        // false.
        int index = 0;
        for (std::string_view candidate : names) {
            if (candidate == name) {
                found = index;
                return true;
            }
            if (engine::json::SameIgnoringCase(candidate, name)) return false;
            ++index;
        }
        found = -1;
        return true;
    }
    // A repeated name declines: the general reader keeps only the last of them.
    static bool FirstTime(unsigned& seen, int index) {
        // One bit per index: after "d" (0) and "r" (2) seen is 1 + 4 = 5, and a second "r" finds
        // its bit 4 already set.
        const unsigned bit = 1u << index;
        if (seen & bit) return false;
        seen |= bit;
        return true;
    }

    bool TopKey(const Text& name) {
        int found = -1;
        if (!Match(name, {"Meta", "Levels"}, found)) return false;
        // _at stays TopKey during the skip, so the key after the skipped value is read at this
        // same level.
        if (found < 0) {
            _skip.Start();
            return true;
        }
        if (!FirstTime(_topSeen, found)) return false;
        _at = found == 0 ? At::MetaValue : At::LevelsValue;
        return true;
    }
    // Clears the seen bits, since the next level uses the same member names again.
    void BeginRecord(bool meta) {
        _inMeta = meta;
        _seen = 0;
        _at = At::MemberKey;
    }
    bool MemberKey(const Text& name) {
        // Meta has no word list: a "ws" there is an unknown name and is skipped.
        int found = -1;
        const bool matched = _inMeta ? Match(name, {"d", "l", "r", "g"}, found)
                                     : Match(name, {"d", "l", "r", "g", "ws"}, found);
        if (!matched) return false;
        if (found < 0) {
            _skip.Start();
            return true;
        }
        if (!FirstTime(_seen, found)) return false;
        _member = static_cast<Member>(found);
        _at = At::MemberValue;
        return true;
    }
    // Stores a number for the three int-valued members; after "l" or "ws" it reaches the default
    // case and declines.
    bool Integer(std::int64_t value) {
        if (_at != At::MemberValue || !FitsInt(value)) return false;
        const int number = static_cast<int>(value);
        switch (_member) {
            case Member::Difficulty:
                if (_inMeta) {
                    _into.Meta.Difficulty = static_cast<Difficulty>(number);
                } else {
                    _level.Difficulty = static_cast<Difficulty>(number);
                }
                break;
            case Member::MaxRow:
                (_inMeta ? _into.Meta.MaxRow : _level.MaxRow) = number;
                break;
            case Member::GroupCount:
                (_inMeta ? _into.Meta.GroupCount : _level.GroupCount) = number;
                break;
            default:
                return false;
        }
        _at = At::MemberKey;
        return true;
    }

    LevelsData& _into;
    Skipper _skip;
    At _at = At::Root;
    // Kept apart from _seen, which restarts with each record while the top-level names are still
    // being counted.
    unsigned _topSeen = 0;
    bool _inMeta = false;
    unsigned _seen = 0;
    Member _member = Member::None;
    std::string _number;
    LevelJsonData _level;
};

// A flat object of names to values, each value a text (the titles) or a list of texts (the
// groups). A repeated name declines: the general reader keeps the last.
template <class Map>
class TableReader : public EventReader {
public:
    // Fixed at compile time from the map's value type. The uses under if constexpr need it, as
    // pushing a string onto a text value would not compile.
    static constexpr bool Lists = !std::is_same_v<typename Map::mapped_type, std::string>;

    explicit TableReader(Map& into) : _into(into) {}

    bool string(Text& value) {
        if (_at == At::Element) {
            if constexpr (Lists) _value.push_back(std::move(value));
            return true;
        }
        // Only the titles take a string directly as a value; for the groups a bare string falls
        // through to the final false.
        if constexpr (!Lists) {
            if (_at == At::Value) {
                _at = At::Key;
                return _into.emplace(std::move(_name), std::move(value)).second;
            }
        }
        return false;
    }
    bool start_object(std::size_t) {
        if (_at != At::Root) return false;
        _at = At::Key;
        return true;
    }
    bool key(Text& name) {
        if (_at != At::Key) return false;
        _name = std::move(name);
        _at = At::Value;
        return true;
    }
    bool end_object() {
        if (_at != At::Key) return false;
        _at = At::Done;
        return true;
    }
    // Refuses arrays for the titles, so their reader never enters Element. The list is renewed
    // because the previous entry was moved out of it.
    bool start_array(std::size_t) {
        if (!Lists || _at != At::Value) return false;
        _value = {};
        _at = At::Element;
        return true;
    }
    bool end_array() {
        if (_at != At::Element) return false;
        _at = At::Key;
        if constexpr (Lists) return _into.emplace(std::move(_name), std::move(_value)).second;
        return false;
    }

private:
    enum class At { Root, Key, Value, Element, Done };

    Map& _into;
    At _at = At::Root;
    std::string _name;
    typename Map::mapped_type _value{};
};

// Reader comes first in the template list so that callers name it alone and the table type is
// deduced.
template <class Reader, class T>
bool ReadWith(std::string_view text, T& into) {
    Reader reader(into);
    return engine::json::ReadEvents(text, reader);
}

}  // namespace

bool CatalogueReader::TryRead(std::string_view text, LevelsData& into) {
    return ReadWith<LevelsReader>(text, into);
}

bool CatalogueReader::TryRead(std::string_view text, std::map<std::string, std::vector<std::string>>& into) {
    return ReadWith<TableReader<std::map<std::string, std::vector<std::string>>>>(text, into);
}

bool CatalogueReader::TryRead(std::string_view text, std::map<std::string, std::string>& into) {
    return ReadWith<TableReader<std::map<std::string, std::string>>>(text, into);
}

}  // namespace game
