/*
 * Builds and changes a document by writing into the map that JsonData reads. The setters pass
 * their argument to Put as a JsonValue, so its C++ type decides the kind stored and thereby which
 * getters will find it. The map may be shared with other handles, and they see each change at
 * once.
 */
#include "framework/json/JsonEditableData.h"

#include "framework/json/JsonConverter.h"

namespace framework {

namespace {

// Gives null for text that is not an object, which JsonData's constructor turns into an empty map.
// The reader's map is handed on as it is, without a copy.
std::shared_ptr<JsonMap> ReadDocument(std::string_view jsonString) {
    JsonValue value = JsonConverter::From(jsonString);
    if (auto map = value.GetIf<std::shared_ptr<JsonMap>>()) return *map;
    return nullptr;
}

}  // namespace

JsonEditableData::JsonEditableData(std::string_view jsonString) : JsonData(ReadDocument(jsonString)) {}

void JsonEditableData::Add(std::string_view paramName, JsonValue value) {
    Put(paramName, std::move(value));
}

void JsonEditableData::Remove(std::string_view paramName) {
    // A name that is not there is ignored, as the map's result is dropped.
    _data->Remove(paramName);
}

JsonEditableData& JsonEditableData::AddString(std::string_view paramName, std::string value) {
    return Put(paramName, std::move(value));
}

JsonEditableData& JsonEditableData::AddBoolean(std::string_view paramName, bool value) {
    return Put(paramName, value);
}

JsonEditableData& JsonEditableData::AddNumber(std::string_view paramName, std::int64_t value) {
    // Stored as an int64, which GetLong and GetNumber read but GetInt and GetDouble do not.
    return Put(paramName, value);
}

JsonEditableData& JsonEditableData::AddNumber(std::string_view paramName, float value) {
    return Put(paramName, value);
}

JsonEditableData& JsonEditableData::AddNumber(std::string_view paramName, double value) {
    return Put(paramName, value);
}

JsonEditableData& JsonEditableData::AddNumber(std::string_view paramName, std::int32_t value) {
    return Put(paramName, value);
}

JsonEditableData& JsonEditableData::AddNumberList(std::string_view paramName,
                                                  std::shared_ptr<JsonInt64List> child) {
    // A null pointer becomes a null member, here and in the other list setters.
    return Put(paramName, std::move(child));
}

JsonEditableData& JsonEditableData::AddNumberList(std::string_view paramName,
                                                  std::shared_ptr<JsonFloatList> child) {
    return Put(paramName, std::move(child));
}

JsonEditableData& JsonEditableData::AddNumberList(std::string_view paramName,
                                                  std::shared_ptr<JsonDoubleList> child) {
    return Put(paramName, std::move(child));
}

JsonEditableData& JsonEditableData::AddNumberList(std::string_view paramName,
                                                  std::shared_ptr<JsonInt32List> child) {
    return Put(paramName, std::move(child));
}

JsonEditableData& JsonEditableData::AddStringList(std::string_view paramName,
                                                  std::shared_ptr<JsonStringList> child) {
    return Put(paramName, std::move(child));
}

JsonEditableData& JsonEditableData::AddObject(std::string_view paramName, const JsonData& child) {
    // The member is held as a plain map, not as a JsonData, so GetData on it returns a detached
    // copy even though the child itself stays linked.
    return Put(paramName, child.BaseData());
}

JsonEditableData& JsonEditableData::AddObjectList(std::string_view paramName,
                                                  std::shared_ptr<JsonDataList> child) {
    return Put(paramName, std::move(child));
}

JsonEditableData& JsonEditableData::AddJSONStringAsObject(std::string_view paramName,
                                                          std::string_view jsonString) {
    // The text is read before the map is touched, so a reader error leaves the document unchanged.
    return Put(paramName, JsonConverter::From(jsonString));
}

JsonEditableData& JsonEditableData::Put(std::string_view paramName, JsonValue value) {
    _data->Set(std::string(paramName), std::move(value));
    return *this;
}

}  // namespace framework
