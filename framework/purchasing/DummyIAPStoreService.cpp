/*
 * Answers every Initialize call by raising Initialized at once, whatever products are passed.
 */
#include "framework/purchasing/DummyIAPStoreService.h"

namespace framework {

DummyIAPStoreService::DummyIAPStoreService() {
    _initialized.Raise();
}

void DummyIAPStoreService::Initialize(std::optional<std::vector<IAPProduct>>) {
    _initialized.Raise();
}

}  // namespace framework
