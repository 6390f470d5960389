#pragma once

#include "engine/device/HttpClient.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine::device {

// Sends a request and resumes with its response on a later frame. Cancelling the token aborts the
// transfer and raises OperationCanceled in the awaiting task.
Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});

}  // namespace engine::device
