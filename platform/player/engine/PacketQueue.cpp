/*
 * Keeps entries in arrival order behind one mutex, with running totals of bytes and seconds, so
 * asking for a total needs no walk through the queue. What push adds to the totals, pop takes off
 * again; flush zeroes them.
 */
#include <player/engine/PacketQueue.h>

namespace player {
namespace {

std::size_t sizeOf(const QueuedPacket& entry)
{
    // An end marker has no packet, so it adds 0 bytes.
    return entry.packet ? static_cast<std::size_t>(entry.packet->size) + sizeof(AVPacket) : 0;
}

} // namespace

void PacketQueue::push(QueuedPacket entry)
{
    {
        std::lock_guard lock(mutex_);
        bytes_ += sizeOf(entry);
        durationSec_ += entry.durationSec;
        entries_.push_back(std::move(entry));
    }
    ready_.notify_one();
}

std::optional<QueuedPacket> PacketQueue::pop(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    // A requested stop wins even when entries are waiting.
    if (!ready_.wait(lock, stop, [this] { return !entries_.empty(); }) || stop.stop_requested())
        return std::nullopt;
    QueuedPacket entry = std::move(entries_.front());
    entries_.pop_front();
    bytes_ -= sizeOf(entry);
    // An emptied queue restarts at exactly 0, dropping the rounding left by repeated adding and
    // subtracting.
    durationSec_ = entries_.empty() ? 0 : durationSec_ - entry.durationSec;
    return entry;
}

void PacketQueue::flush()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
    durationSec_ = 0;
}

std::size_t PacketQueue::bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

double PacketQueue::durationSec() const
{
    std::lock_guard lock(mutex_);
    return durationSec_;
}

std::size_t PacketQueue::count() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace player
