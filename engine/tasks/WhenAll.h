#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

template <typename T>
struct WhenAllSlot {
    std::optional<T> value;
    std::exception_ptr error;
    bool canceled = false;
};
template <>
struct WhenAllSlot<void> {
    std::exception_ptr error;
    bool canceled = false;
};

// Awaits one task into its slot without throwing, so WhenAll still waits for the others.
template <typename T>
Task<void> CollectInto(Task<T>& task, WhenAllSlot<T>& slot) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            slot.value.emplace(co_await task);
        }
    } catch (const OperationCanceled&) {
        slot.canceled = true;
    } catch (...) {
        slot.error = std::current_exception();
    }
}

// The first failure in argument order, else OperationCanceled if any task was cancelled.
template <typename Slots>
void RethrowFirstFailure(const Slots& slots) {
    bool canceled = false;
    for (const auto& slot : slots) {
        if (slot.error) std::rethrow_exception(slot.error);
        canceled = canceled || slot.canceled;
    }
    if (canceled) throw OperationCanceled();
}

template <typename T>
std::vector<Task<void>> CollectAll(std::vector<Task<T>>& tasks, std::vector<WhenAllSlot<T>>& slots) {
    std::vector<Task<void>> collectors;
    collectors.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) collectors.push_back(CollectInto(tasks[i], slots[i]));
    return collectors;
}

template <typename Slots, std::size_t... I, typename... Ts>
std::vector<Task<void>> CollectEach(Slots& slots, std::index_sequence<I...>, Task<Ts>&... tasks) {
    std::vector<Task<void>> collectors;
    (collectors.push_back(CollectInto(tasks, std::get<I>(slots))), ...);
    return collectors;
}

}  // namespace detail

// Waits for every task, then returns their results in order. If any failed, the first failure in
// argument order is rethrown (after all have ended); else if any was cancelled, OperationCanceled.
// The token ends the wait at once and stops the tasks still running.
template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks, CancellationToken token = {}) {
    std::vector<detail::WhenAllSlot<T>> slots(tasks.size());
    {
        std::vector<Task<void>> collectors = detail::CollectAll(tasks, slots);
        for (auto& collector : collectors) co_await collector.WithCancellation(token);
    }
    detail::RethrowFirstFailure(slots);
    std::vector<T> results;
    results.reserve(slots.size());
    for (auto& slot : slots) results.push_back(std::move(*slot.value));
    co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks, CancellationToken token = {});

template <typename... Ts>
    requires(sizeof...(Ts) > 0 && (std::is_void_v<Ts> && ...))
Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    (all.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(all));
}

template <typename... Ts>
    requires(sizeof...(Ts) > 0 && (!std::is_void_v<Ts> && ...))
Task<std::tuple<Ts...>> WhenAll(Task<Ts>... tasks) {
    std::tuple<detail::WhenAllSlot<Ts>...> slots;
    {
        std::vector<Task<void>> collectors =
            detail::CollectEach(slots, std::index_sequence_for<Ts...>{}, tasks...);
        for (auto& collector : collectors) co_await collector;
    }
    std::apply(
        [](const auto&... slot) {
            detail::RethrowFirstFailure(
                std::vector<detail::WhenAllSlot<void>>{{slot.error, slot.canceled}...});
        },
        slots);
    co_return std::apply([](auto&... slot) { return std::tuple<Ts...>(std::move(*slot.value)...); }, slots);
}

}  // namespace engine
