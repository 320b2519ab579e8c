/*
 * Feeds the channel table from the held list and owns the screen's list, banner and ad retry
 * timer. The table asks for the row count first and then for cells by row, both read from
 * channels_, so the two answers must come from the same list. Replacing the list does not refresh
 * the table; whoever does so has to reload it.
 */
#include <app/ChannelListController.h>

#include <app/Connectivity.h>
#include <app/StorePage.h>

#include <ui/Image.h>
#include <ui/InterfaceFile.h>
#include <ui/Label.h>
#include <ui/TabBarItem.h>

namespace movara {

ChannelListController::ChannelListController(QString nibName, std::optional<foundation::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle))
{
    setTitle(QStringLiteral("Channels"));
    tabBarItem()->setImage(ui::Image::imageNamed(QStringLiteral("tower")));
    // One fetch per start: a repeating timer would stay active, and scheduleAdRetry starts nothing
    // while it is.
    adRetryTimer_.setSingleShot(true);
    // The bare this suffices because the timer is a member: destroying it stops it and ends the
    // connection.
    adRetryTimer_.callOnTimeout([this] {
        // A view unloaded meanwhile is not loaded again only for an ad.
        if (isViewLoaded())
            ads::currentAdService().fetchAd(kShownAdSpace, view()->frame(), kAdSizeCode);
    });
}

ChannelListController::~ChannelListController()
{
    tableViewChannelList_.reset();
    bannerView_.reset();
    channels_.reset();
}

int ChannelListController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

int ChannelListController::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    // The list is null until a first load, for example when the view loaded without internet; the
    // table then has no rows and asks for no cell.
    return channels_ ? static_cast<int>(channels_->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> ChannelListController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath)
{
    // Registered on every call, so that any table that asks, a reloaded view's new one
    // included, has the class before its first cell.
    table.registerClass<ui::TableViewCell>(kCellIdentifier);
    std::shared_ptr<ui::TableViewCell> cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const std::shared_ptr<Channel>& channel = channels_->at(static_cast<std::size_t>(indexPath.row));
    // Either branch yields a temporary Text, which this reference keeps alive to the end of the
    // method.
    const Text& name = channel ? channel->channelName() : Text();
    // An absent name still sets an empty text, since a reused cell could otherwise show an earlier
    // row's name.
    cell->textLabel()->setText(name ? QString::fromStdString(*name) : QString());
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void ChannelListController::viewDidUnload()
{
    // Lets go of the table, so a refresh step still waiting finds none to reload.
    setTableViewChannelList(nullptr);
    ui::ViewController::viewDidUnload();
}

void ChannelListController::declareConnections(ui::InterfaceConnections& connections)
{
    ui::ViewController::declareConnections(connections);
    connections.outlet(QStringLiteral("tableViewChannelList"), &ChannelListController::setTableViewChannelList);
    connections.action(QStringLiteral("launchWebsite:"), &ChannelListController::launchWebsite);
}

bool ChannelListController::checkInternetConnection()
{
    return internetIsReachable();
}

void ChannelListController::launchWebsite(QObject*)
{
    openStorePageOrAlert(checkInternetConnection(), std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), this));
}

void ChannelListController::setChannels(std::shared_ptr<ChannelList> channels)
{
    channels_ = std::move(channels);
}

void ChannelListController::setBannerView(std::shared_ptr<BannerView> bannerView)
{
    bannerView_ = std::move(bannerView);
}

void ChannelListController::setTableViewChannelList(std::shared_ptr<ui::TableView> table)
{
    tableViewChannelList_ = std::move(table);
}

} // namespace movara
