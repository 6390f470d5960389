/*
 * Turns the callback of HttpClient::Send into an awaitable task: the callback completes a shared
 * source, while a token registration forwards cancellation to the client by request id.
 */
#include "engine/device/HttpTask.h"

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/tasks/CompletionSource.h"

namespace engine::device {

Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto source = std::make_shared<CompletionSource<HttpResponse>>();
    auto& client = Engine::Current().GetSystem<HttpClient>();
    const HttpRequestId id =
        client.Send(std::move(request), [source](const HttpResponse& response) { source->TrySetResult(response); });
    auto registration = token.Register([id] {
        if (Engine::HasCurrent()) Engine::Current().GetSystem<HttpClient>().Cancel(id);
    });
    HttpResponse response = co_await source->GetTask();
    // A cancelled transfer still completes the source with a normal response; this second check
    // turns it into the exception.
    token.ThrowIfCancellationRequested();
    co_return response;
}

}  // namespace engine::device
