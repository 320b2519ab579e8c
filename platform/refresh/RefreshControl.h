// The pull-to-refresh control: pulling the table down past the top (a mouse drag, a finger
// or the wheel) enters the refreshing state, shows an activity indication above the rows and
// sends the control's action once; endRefreshing brings the table back to rest.
#pragma once

#include <ui/TableView.h>
#include <ui/View.h>

#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QObject;
class QVariantAnimation;
class QTimer;

namespace refresh {

class RefreshIndicator;

// The control events a target can be added for; this control sends only the change of its
// value, as it begins to refresh.
using ControlEvents = unsigned;
inline constexpr ControlEvents kControlEventValueChanged = 1u << 12;

class RefreshControl : public ui::View {
public:
    // How far the table must be pulled past its top to begin a refresh, in points.
    static constexpr int kPullDistancePoints = 80;
    // The room above the rows while refreshing.
    static constexpr int kIndicatorHeightPoints = 48;
    // A wheel notch at the top pulls the table this far.
    static constexpr int kWheelNotchPoints = 40;

    // A new control on the table: it adds itself to the table as a subview (the table holds
    // it) and watches the pulls on it. Raises foundation::Exception without a table.
    static std::shared_ptr<RefreshControl> create(const std::shared_ptr<ui::TableView>& scrollView);
    ~RefreshControl() override;

    // Sends the action to the target for the events given, with the control as the sender,
    // while the target exists; the target is not held.
    template <class Target>
    void addTarget(const std::shared_ptr<Target>& target,
        void (Target::*action)(const std::shared_ptr<RefreshControl>& sender), ControlEvents controlEvents)
    {
        const std::weak_ptr<Target> weak = target;
        addTargetAction(
            weak,
            [weak, action](const std::shared_ptr<RefreshControl>& sender) {
                if (const std::shared_ptr<Target> alive = weak.lock())
                    ((*alive).*action)(sender);
            },
            controlEvents);
    }
    // How many targets are added for any of the events (alive or not).
    int targetCountForControlEvents(ControlEvents controlEvents) const;

    bool isRefreshing() const { return refreshing_; }
    // Ends the refreshing state and brings the table back to rest, animated. After it a new
    // pull can begin a new refresh.
    void endRefreshing();

private:
    struct TargetAction {
        std::weak_ptr<void> target;
        std::function<void(const std::shared_ptr<RefreshControl>&)> action;
        ControlEvents events;
    };
    class EventWatcher;

    explicit RefreshControl(const std::shared_ptr<ui::TableView>& scrollView);
    void addTargetAction(std::weak_ptr<void> target, std::function<void(const std::shared_ptr<RefreshControl>&)> action,
        ControlEvents controlEvents);
    void sendActionsForControlEvents(ControlEvents controlEvents);

    bool watch(QObject* watched, QEvent* event);
    void pullBegan(int globalY, bool followsContent);
    void pullMoved(int globalY);
    void pullEnded();
    void wheelPulled(int points);
    // The table pulled this far past its top: the room above the rows follows, and past the
    // distance a refresh begins.
    void pulledBy(int points);
    void beginRefreshingFromPull();
    void settleTo(int inset);
    void setInset(int inset);
    RefreshIndicator* indicator() const;

    std::weak_ptr<ui::TableView> scrollView_;
    std::vector<TargetAction> targets_;
    std::unique_ptr<EventWatcher> watcher_;
    std::unique_ptr<QVariantAnimation> settling_;
    std::unique_ptr<QVariantAnimation> spinning_;
    std::unique_ptr<QTimer> wheelRest_;

    bool refreshing_ = false;
    // The pull under way: where it began on the screen and whether the content moves with it
    // (a finger scrolls the rows, the mouse does not).
    bool pulling_ = false;
    bool pullSpent_ = false;
    int pullStartY_ = 0;
    int pullStartOffset_ = 0;
    bool pullFollowsContent_ = false;
    int wheelPull_ = 0;
};

} // namespace refresh
