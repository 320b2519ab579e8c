// The player's public face: every call goes to its inside.
#include <player/engine/PlayerImpl.h>

namespace player {

// The dictionary is resolved before the inside is built, so the inside works from checked Settings
// and never sees the raw parameters.
Player::Player(
    std::string url, const Parameters& parameters, std::shared_ptr<PlayerListener> listener, OutputNames names)
    : impl_(
        std::make_unique<Impl>(resolveParameters(parameters), std::move(url), std::move(listener), std::move(names)))
{ }

// Defaulted here because unique_ptr can delete Impl only where Impl is a complete type; the header
// merely declares it. Deleting it runs Impl's destructor, which joins the threads.
Player::~Player() = default;

PlayerState Player::state() const
{
    return impl_->state();
}
std::string Player::failureMessage() const
{
    return impl_->failureMessage();
}
std::optional<double> Player::durationSec() const
{
    return impl_->durationSec();
}
double Player::positionSec() const
{
    return impl_->positionSec();
}
// Only files a request: the reader thread does the seek later, and positionSec() gives the target
// until then.
void Player::seek(double positionSec)
{
    impl_->seek(positionSec);
}
void Player::seekBy(double deltaSec)
{
    impl_->seekBy(deltaSec);
}
// Withdraws the user's pause. A paused player goes to Playing at once; in other states just the
// choice is stored.
void Player::play()
{
    impl_->setUserPaused(false);
}
void Player::pause()
{
    impl_->setUserPaused(true);
}
void Player::setVolume(double volume)
{
    impl_->setVolume(volume);
}
double Player::volume() const
{
    return impl_->volume();
}
void Player::setDisplaySize(int width, int height)
{
    impl_->setDisplaySize(width, height);
}
std::shared_ptr<const VideoImage> Player::currentImage() const
{
    return impl_->currentImage();
}
std::optional<Subtitle> Player::currentSubtitle() const
{
    return impl_->currentSubtitle();
}
void Player::setSubtitlesEnabled(bool enabled)
{
    impl_->setSubtitlesEnabled(enabled);
}
bool Player::subtitlesEnabled() const
{
    return impl_->subtitlesEnabled();
}
std::optional<StreamInfo> Player::info() const
{
    return impl_->info();
}
void Player::lowMemoryWarning()
{
    impl_->lowMemoryWarning();
}
Settings Player::settings() const
{
    return impl_->settings();
}
PlaybackStatistics Player::statistics() const
{
    return impl_->statistics();
}

} // namespace player
