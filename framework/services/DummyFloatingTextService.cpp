/*
 * Answers a floating text request by writing what was asked for to the debug log, so no scene,
 * pool or canvas is needed.
 */
#include "framework/services/DummyFloatingTextService.h"

#include "framework/core/Debugger.h"

namespace framework {

// The position stays unnamed because the log line leaves it out.
void DummyFloatingTextService::Show(const std::string& message, const std::string& prefabName,
                                    engine::Vector3) {
    Debugger::Log("Dummy Notification Show. Message: " + message + " PrefabName: " + prefabName);
}

void DummyFloatingTextService::Show(const std::string& prefabName, engine::Vector3) {
    Debugger::Log("Dummy Notification Show. PrefabName: " + prefabName);
}

}  // namespace framework
