// The channel list screen's loading: the view load, the fetch-or-fallback and the refresh
// that a pull on the table starts.
#include <app/ChannelListController.h>

#include <app/StandardAlert.h>

#include <catalogue/ChannelListProvider.h>
#include <catalogue/OfflineChannelList.h>

#include <foundation/Exception.h>
#include <refresh/RefreshControl.h>
#include <ui/Application.h>
#include <ui/TimerMainQueue.h>

namespace movara {

void ChannelListController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    ui::Application::sharedApplication().setIdleTimerDisabled(true);
    if (!checkInternetConnection()) {
        // Nothing more for this view: no list, no banner, no pull-to-refresh.
        showStandardAlert(std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), this));
        return;
    }
    fetchChannelsOrFallBack();
    setupAd();
    // The table holds the control from here on; the screen keeps no reference to it.
    const std::shared_ptr<refresh::RefreshControl> control = refresh::RefreshControl::create(tableViewChannelList());
    control->addTarget(std::static_pointer_cast<ChannelListController>(shared_from_this()),
        &ChannelListController::dropViewDidBeginRefreshing, refresh::kControlEventValueChanged);
}

void ChannelListController::initializeChannelUrls()
{
    // A provider for this fetch only, given up whether it returns or raises.
    setChannels(ChannelListProvider().getChannels());
}

void ChannelListController::fetchChannelsOrFallBack()
{
    try {
        initializeChannelUrls();
    } catch (const foundation::Exception&) {
        // The server gave no list: the built-in one takes its place, whole, and the user is
        // told nothing.
        setChannels(initializeOfflineChannelList());
    }
}

void ChannelListController::dropViewDidBeginRefreshing(const std::shared_ptr<refresh::RefreshControl>& sender)
{
    // The step holds the control and the screen until it has run. The control is ended
    // before the fetch, which blocks the main thread; the table is the one held when the
    // step runs (none after an unload, when the next view load reads the new list).
    ui::mainQueue().dispatchAfter(kRefreshDelay,
        [control = sender, screen = std::static_pointer_cast<ChannelListController>(shared_from_this())] {
            control->endRefreshing();
            screen->fetchChannelsOrFallBack();
            if (const std::shared_ptr<ui::TableView> table = screen->tableViewChannelList())
                table->reloadData();
        });
}

} // namespace movara
