#include <ui/NavigationController.h>

#include <ui/FillingContainer.h>
#include <ui/TabBarItem.h>

#include <QVBoxLayout>
#include <QVariantAnimation>

namespace ui {
namespace {

constexpr int kPushDurationMs = 300;

} // namespace

// The stack's view: the bar above a content area holding the views of the screens on show.
class NavigationController::StackView : public View {
public:
    explicit StackView(const std::shared_ptr<NavigationBar>& bar)
    {
        auto* layout = new QVBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bar->widget());
        content_ = new FillingContainer(widget());
        layout->addWidget(content_, 1);
        adoptSubview(bar);
    }

    FillingContainer* content() const { return content_; }

    void show(const std::shared_ptr<View>& view)
    {
        adoptSubview(view, content_);
        content_->fill(view->widget());
        view->widget()->raise();
    }

private:
    FillingContainer* content_;
};

NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController)
    : navigationBar_(std::make_shared<NavigationBar>())
{
    navigationBar_->setBackHandler([this] { popViewControllerAnimated(true); });
    if (rootViewController) {
        setContainer(*rootViewController, this);
        stack_.push_back(std::move(rootViewController));
    }
    updateBar();
}

NavigationController::~NavigationController()
{
    if (animation_)
        animation_->stop();
    for (const std::shared_ptr<ViewController>& controller : stack_)
        setContainer(*controller, nullptr);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end())
        return;
    finishTransition();
    ViewController* from = topViewController();
    setContainer(*controller, this);
    stack_.push_back(std::move(controller));
    updateBar();
    transition(from, stack_.back().get(), animated, true);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    if (stack_.size() < 2)
        return nullptr;
    finishTransition();
    std::shared_ptr<ViewController> popped = std::move(stack_.back());
    stack_.pop_back();
    updateBar();
    // The popped screen stays alive until its view has left.
    completion_ = [popped] { setContainer(*popped, nullptr); };
    transition(popped.get(), topViewController(), animated, false);
    return popped;
}

std::shared_ptr<TabBarItem> NavigationController::tabBarItem()
{
    return stack_.empty() ? ViewController::tabBarItem() : stack_.front()->tabBarItem();
}

TabBarController* NavigationController::enclosingTabBarController()
{
    return container() ? container()->enclosingTabBarController() : nullptr;
}

void NavigationController::childTitleChanged(ViewController&)
{
    updateBar();
}

void NavigationController::loadView()
{
    auto stackView = std::make_shared<StackView>(navigationBar_);
    if (ViewController* top = topViewController())
        stackView->show(top->view());
    stackView_ = stackView;
    setView(std::move(stackView));
}

std::vector<ViewController*> NavigationController::childrenOnShow() const
{
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

void NavigationController::transition(ViewController* from, ViewController* to, bool animated, bool forward)
{
    std::function<void()> afterwards = std::move(completion_);
    completion_ = nullptr;
    const std::shared_ptr<StackView> stackView = stackView_.lock();
    if (!isViewLoaded() || !stackView) {
        if (afterwards)
            afterwards();
        return;
    }
    const bool shown = isViewShown();
    if (shown) {
        if (from)
            from->sendViewWillDisappear(animated);
        to->sendViewWillAppear(animated);
    }
    const std::shared_ptr<View> incoming = to->view();
    stackView->show(incoming);
    const std::shared_ptr<View> outgoing = from && from->isViewLoaded() ? from->view() : nullptr;

    completion_ = [from, to, shown, outgoing, afterwards, animated] {
        if (outgoing && outgoing != to->view())
            outgoing->removeFromSuperview();
        if (shown) {
            if (from)
                from->sendViewDidDisappear(animated);
            to->sendViewDidAppear(animated);
        }
        if (afterwards)
            afterwards();
    };
    FillingContainer* content = stackView->content();
    if (!animated || !shown || !outgoing || content->width() <= 0) {
        finishTransition();
        return;
    }
    // Pushing slides the new view in over the old one; popping slides the old one away.
    QWidget* moving = forward ? incoming->widget() : outgoing->widget();
    if (!forward)
        outgoing->widget()->raise();
    content->setAnimating(moving, true);
    animation_ = new QVariantAnimation(content);
    animation_->setDuration(kPushDurationMs);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    animation_->setStartValue(forward ? content->width() : 0);
    animation_->setEndValue(forward ? 0 : content->width());
    moving->setGeometry(content->rect().translated(forward ? content->width() : 0, 0));
    QObject::connect(animation_, &QVariantAnimation::valueChanged, moving,
        [moving, content](const QVariant& x) { moving->setGeometry(content->rect().translated(x.toInt(), 0)); });
    QObject::connect(animation_, &QVariantAnimation::finished, content, [this, moving, content] {
        content->setAnimating(moving, false);
        finishTransition();
    });
    animation_->start();
}

void NavigationController::finishTransition()
{
    if (animation_) {
        QVariantAnimation* animation = animation_;
        animation_ = nullptr;
        animation->disconnect();
        animation->stop();
        animation->deleteLater();
        if (const std::shared_ptr<StackView> stackView = stackView_.lock())
            for (QObject* child : stackView->content()->children())
                if (child->isWidgetType())
                    stackView->content()->setAnimating(static_cast<QWidget*>(child), false);
    }
    if (std::function<void()> completion = std::move(completion_)) {
        completion_ = nullptr;
        completion();
    }
}

void NavigationController::updateBar()
{
    ViewController* top = topViewController();
    navigationBar_->setTitle(top ? top->title() : QString());
    if (stack_.size() >= 2)
        navigationBar_->setBackTitle(stack_[stack_.size() - 2]->title());
    else
        navigationBar_->setBackTitle(std::nullopt);
}

} // namespace ui
