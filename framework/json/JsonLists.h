#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {

class JsonData;
class JsonValue;

// The list kinds a document value can hold. Lists are held by shared pointer, so a list put into
// a document stays shared with whoever put it there, as the getters and setters expect.
using JsonList = std::vector<JsonValue>;
using JsonInt64List = std::vector<std::int64_t>;
using JsonFloatList = std::vector<float>;
using JsonDoubleList = std::vector<double>;
using JsonInt32List = std::vector<std::int32_t>;
using JsonStringList = std::vector<std::string>;
using JsonDataList = std::vector<JsonData>;

}  // namespace framework
