#include <app/ChannelListController.h>

#include <app/StandardAlert.h>

#include <player/engine/Parameters.h>
#include <player/screen/PlayerViewController.h>

#include <ui/Device.h>
#include <ui/NavigationController.h>

namespace movara {

void ChannelListController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    if (!checkInternetConnection()) {
        showStandardAlert(std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), this));
        return;
    }
    const int row = indexPath.row;
    const std::shared_ptr<Channel>& channel = channels_->at(static_cast<std::size_t>(row));
    // Passed as the channel holds it. A channel without a URL opens the player all the same,
    // which then tells the user that it cannot open the stream.
    const std::string url = channel && channel->channelUrl() ? *channel->channelUrl() : std::string();

    player::Parameters parameters;
    const ui::UserInterfaceIdiom idiom = ui::Device::currentDevice().respondsToUserInterfaceIdiom()
        ? ui::Device::currentDevice().userInterfaceIdiom()
        : ui::UserInterfaceIdiom::Phone;
    if (idiom == ui::UserInterfaceIdiom::Phone)
        parameters[std::string(player::kDisableDeinterlacingKey)] = true;
    parameters[std::string(player::kMinBufferedDurationKey)] = 5.0;

    const std::shared_ptr<player::PlayerViewController> playerScreen
        = player::PlayerViewController::create(url, std::move(parameters));
    playerScreen->view()->addSubview(bannerView_);
    if (ui::NavigationController* navigation = navigationController())
        navigation->pushViewController(playerScreen, true);
}

} // namespace movara
