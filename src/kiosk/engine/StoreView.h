// What the store check asks of the kiosk's window: the three states it shows and whether its
// web view has ever been given an address.
#pragma once

#include <string>

namespace pageloom {

class StoreView {
public:
    virtual ~StoreView() = default;

    // Enables the nine page buttons, hides "重新加载" and the loading panel, and opens the
    // store's home page.
    virtual void ShowStore() = 0;
    // Shows "重新加载", hides the loading panel and opens the local file `errorPage`. The page
    // buttons keep their state.
    virtual void ShowError(const std::string& errorPage) = 0;
    // Disables the nine page buttons, hides "重新加载" and shows the loading panel.
    virtual void ShowLoading() = 0;
    // True while the web view has no address.
    virtual bool LocationEmpty() const = 0;
};

} // namespace pageloom
