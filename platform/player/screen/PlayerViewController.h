// The stream player screen: opens a stream URL with the engine the moment it is created and
// plays it by itself once shown, with the picture, two bars of controls that a tap shows and
// hides, the activity indicator, subtitles, the info panel and the failure alert. It calls
// nothing of the app.
#pragma once

#include <player/engine/Parameters.h>
#include <player/engine/PlayerListener.h>

#include <ui/Application.h>
#include <ui/ViewController.h>

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QObject;
class QTimer;

namespace player {

class ActivityIndicator;
class BottomBar;
class InfoPanel;
class MainThreadListener;
class Player;
class PlayerRootWidget;
class TopBar;
class VideoSurface;

inline const QString kFailureTitle = QStringLiteral("Failure");
inline const QString kFailureButton = QStringLiteral("Close");
// The fade of the bars as a tap shows or hides them.
inline constexpr int kBarsFadeMs = 200;

class PlayerViewController : public ui::ViewController {
public:
    // A new screen playing the URL, which it opens at once in the background; returns without
    // waiting for the stream. The parameters are kept as given.
    static std::shared_ptr<PlayerViewController> create(std::string url, Parameters parameters);
    ~PlayerViewController() override;

    const std::string& url() const { return url_; }
    const Parameters& parameters() const { return parameters_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Tells the engine, which drops what it has buffered (or fails on a second warning). The
    // view stays: it holds what others placed on it.
    void didReceiveMemoryWarning() override;

    // What the controls do.
    void doneDidTouch();
    void playDidTouch();
    void forwardDidTouch();
    void rewindDidTouch();
    void infoDidTouch();
    void play();
    void pause();

    bool barsShown() const { return barsShown_; }
    void showBars(bool shown, bool animated);
    bool infoShown() const { return infoShown_; }
    // Paused by the user (or by the screen on the user's behalf), as against playing.
    bool isPaused() const { return userPaused_; }

    // The engine in use, or none while the screen is out of view.
    Player* engine() const { return engine_.get(); }
    PlayerState lastState() const { return lastState_; }

    // The parts of the view, once it is loaded.
    VideoSurface* surface() const { return surface_; }
    TopBar* topBar() const { return topBar_; }
    BottomBar* bottomBar() const { return bottomBar_; }
    ActivityIndicator* activityIndicator() const { return activity_; }
    QLabel* subtitleLabel() const { return subtitleLabel_; }
    InfoPanel* infoPanel() const { return infoPanel_; }

protected:
    void loadView() override;

private:
    PlayerViewController(std::string url, Parameters parameters);

    void openEngine();
    void stateChanged(PlayerState state, const QString& failureMessage);
    void frameAvailable();
    void subtitleChanged();
    void streamOpened();
    void updateTimes();
    void layOut();
    void applyIdleTimer();
    void panned(double fraction);
    std::optional<double> duration() const;

    const std::string url_;
    const Parameters parameters_;
    // The context of every connection and hand-over: they end with the screen.
    std::unique_ptr<QObject> context_;
    std::shared_ptr<MainThreadListener> listener_;
    std::unique_ptr<Player> engine_;
    PlayerState lastState_ = PlayerState::Opening;
    int generation_ = 0;
    bool opened_ = false;
    bool failureShown_ = false;
    bool userPaused_ = false;
    bool barsShown_ = true;
    bool infoShown_ = false;
    bool inView_ = false;
    bool savedIdleTimerDisabled_ = false;
    // Where to go on when the stream is opened again after the screen was left.
    std::optional<double> resumeAtSec_;
    ui::Application::Observation observation_;

    PlayerRootWidget* root_ = nullptr;
    VideoSurface* surface_ = nullptr;
    TopBar* topBar_ = nullptr;
    BottomBar* bottomBar_ = nullptr;
    ActivityIndicator* activity_ = nullptr;
    QLabel* subtitleLabel_ = nullptr;
    InfoPanel* infoPanel_ = nullptr;
    QTimer* timesTimer_ = nullptr;
};

} // namespace player
