// The channel list screen's banner ad.
#include <app/ChannelListController.h>

namespace movara {

void ChannelListController::setupAd()
{
    setBannerView(std::make_shared<BannerView>());
}

} // namespace movara
