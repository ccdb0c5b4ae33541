#include "plugin/com/QuillonState.h"

#include "plugin/com/PlatformSupplier.h"
#include "plugin/query/SymbolQuery.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::atomic<SupplierFactory> factory{nullptr};
std::mutex supplierLock;
std::unique_ptr<CPlatformSupplier> supplier;

CSymbolQuery& Query()
{
    static CSymbolQuery query;
    return query;
}

}  // namespace

CServerModule& QuillonState::Module()
{
    static CServerModule module;
    return module;
}

CDirectOutput& QuillonState::Output()
{
    static CDirectOutput output(Query());
    return output;
}

void QuillonState::SetFactory(SupplierFactory callback)
{
    factory = callback;
}

void QuillonState::FetchSupplier(const char* name, void* notify)
{
    // Whatever the platform answers replaces the supplier, none included: a supplier it no
    // longer hands out is not called again.
    const SupplierFactory callback = factory;
    std::string writable(name);  // the platform's callback takes a non-constant name
    CSupplierData* platform = callback ? callback(writable.data(), notify) : nullptr;
    std::lock_guard<std::mutex> hold(supplierLock);
    auto replacement = platform ? std::make_unique<CPlatformSupplier>(platform) : nullptr;
    Output().SetSupplier(replacement.get());
    supplier = std::move(replacement);
}
