// The channel tab's screen: a table with one row for each channel of the current list, each
// row showing the channel's name and opening the channel.
#pragma once

#include <catalogue/Channel.h>

#include <ads/AdService.h>
#include <ads/BannerView.h>

#include <ui/AlertView.h>
#include <ui/TableView.h>
#include <ui/ViewController.h>

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>

namespace refresh {
class RefreshControl;
}

namespace movara {

class ChannelListController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::AlertViewDelegate,
                              public ads::AdServiceDelegate,
                              public ads::BannerViewWillDismissListener,
                              public ads::BannerViewDidDismissListener {
public:
    using BannerView = ads::BannerView;

    // The interstitial ad spaces: the one whose ads the screen shows, and the one it also
    // fetches and removes.
    static inline const QString kShownAdSpace = QStringLiteral("INTERSTITAL_MAIN_VC");
    static inline const QString kOtherAdSpace = QStringLiteral("INTERSTITIAL_MAIN_VC");
    static constexpr int kAdSizeCode = 3;
    // The fetch after a failure waits this long at first, twice as long after each further
    // failure up to the most, and again the first after an ad has arrived.
    static constexpr std::chrono::milliseconds kFirstAdRetryDelay{1000};
    static constexpr std::chrono::milliseconds kMaxAdRetryDelay{60000};

    // The reuse identifier of the table's one kind of cell.
    static inline const QString kCellIdentifier = QStringLiteral("Cell");

    // The screen from the interface file of that name; titled "Channels", with the tab image
    // "tower". Its view is loaded when first needed.
    ChannelListController(QString nibName, std::optional<foundation::Bundle> bundle);
    ~ChannelListController() override;

    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, const ui::IndexPath& indexPath) override;

    // How long after a pull the list is fetched again.
    static constexpr std::chrono::nanoseconds kRefreshDelay{3'000'000'000};

    // Switches the idle timer off; with internet, loads the list, sets the banner up and puts
    // the pull-to-refresh control on the table; without, shows the standard alert only.
    void viewDidLoad() override;
    // Replaces the list with a new one from the channel server; what the fetch raises leaves
    // the list as it was and comes out of here.
    void initializeChannelUrls();
    // The pull-to-refresh control's action: ends the refresh, loads the list again and
    // reloads the table, kRefreshDelay later on the main queue.
    void dropViewDidBeginRefreshing(const std::shared_ptr<refresh::RefreshControl>& sender);
    // Opens the tapped row's channel in a new player screen, with the banner on top, pushed
    // onto the channel tab's stack; without internet only the standard alert shows.
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void declareConnections(ui::InterfaceConnections& connections) override;

    // True when the internet is reachable now, through Wi-Fi or a cellular network.
    bool checkInternetConnection();
    // Opens the store page outside the app, or shows the standard alert without internet.
    void launchWebsite(QObject* sender);

    // Creates, configures and loads the banner ad view that the screen then holds.
    void setupAd();
    // The banner's full-screen ad closes; nothing to do.
    void adViewWillDismissScreen(ads::BannerView& bannerView) override;
    void adViewDidDismissScreen(ads::BannerView& bannerView) override;

    // The interstitial ad service's ad-arrived and ad-failed callbacks.
    void adArrived(const QString& adSpace) override;
    void adFailed(const QString& adSpace, const ads::AdError& error) override;

    // The three held fields. Each setter holds the new value, then gives up the old one.
    const std::shared_ptr<ChannelList>& channels() const { return channels_; }
    void setChannels(std::shared_ptr<ChannelList> channels);
    const std::shared_ptr<BannerView>& bannerView() const { return bannerView_; }
    void setBannerView(std::shared_ptr<BannerView> bannerView);
    const std::shared_ptr<ui::TableView>& tableViewChannelList() const { return tableViewChannelList_; }
    void setTableViewChannelList(std::shared_ptr<ui::TableView> table);

    // How many times the screen has begun to appear. Read and written directly by the
    // appearance handling, which counts the appearances.
    std::int32_t counter = 0;

private:
    // The one step that replaces the list: the channel server's, or the built-in list when
    // the fetch raises.
    void fetchChannelsOrFallBack();
    // Fetches the shown space again after the current retry delay, unless a retry is waiting.
    void scheduleAdRetry();

    std::shared_ptr<ChannelList> channels_;
    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<ui::TableView> tableViewChannelList_;
    QTimer adRetryTimer_;
    std::chrono::milliseconds adRetryDelay_ = kFirstAdRetryDelay;
};

} // namespace movara
