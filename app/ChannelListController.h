// The channel tab's screen: a table with one row for each channel of the current list, each
// row showing the channel's name and opening the channel.
#pragma once

#include <catalogue/Channel.h>

#include <ui/AlertView.h>
#include <ui/TableView.h>
#include <ui/ViewController.h>

#include <cstdint>
#include <memory>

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

    // Opens the tapped row's channel in a new player screen, with the banner on top, pushed
    // onto the channel tab's stack; without internet only the standard alert shows.
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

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
    std::shared_ptr<ChannelList> channels_;
    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<ui::TableView> tableViewChannelList_;
};

} // namespace movara
