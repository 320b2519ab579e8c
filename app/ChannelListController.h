// The channel tab's screen: a table with one row for each channel of the current list, each
// row showing the channel's name and opening the channel.
#pragma once

#include <catalogue/Channel.h>

#include <ui/AlertView.h>
#include <ui/TableView.h>
#include <ui/ViewController.h>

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
                              public ui::AlertViewDelegate {
public:
    // Stands for the banner ad view until the ad platform provides its class.
    using BannerView = ui::View;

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
    // Creates and loads the banner ad view and keeps it in bannerView_.
    void setupAd();

    void viewDidUnload() override;
    void declareConnections(ui::InterfaceConnections& connections) override;

    // True when the internet is reachable now, through Wi-Fi or a cellular network.
    bool checkInternetConnection();
    // Opens the store page outside the app, or shows the standard alert without internet.
    void launchWebsite(QObject* sender);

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

    std::shared_ptr<ChannelList> channels_;
    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<ui::TableView> tableViewChannelList_;
};

} // namespace movara
