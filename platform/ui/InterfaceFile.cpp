/*
 * Loads a .ui file and wires its widgets to an owner by the dynamic properties they carry. The
 * loader makes the platform's own views for two class names; a later pass makes views for the
 * other widgets that need one, and the root view adopts them. Tables and button clicks are then
 * bound to the owner through weak pointers. Outlets are checked against what the owner declared,
 * and their setters are called at the very end. A connection that does not fit throws an exception
 * naming the file.
 */
#include <ui/InterfaceFile.h>

#include <ui/Button.h>
#include <ui/Image.h>
#include <ui/ImageView.h>
#include <ui/TableView.h>
#include <ui/View.h>
#include <ui/ViewController.h>

#include <foundation/Bundle.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QUiLoader>

#include <algorithm>
#include <map>
#include <vector>

namespace ui {
namespace {

const char* const kOutletProperty = "outlet";
const char* const kActionProperty = "action";
const char* const kDataSourceProperty = "dataSource";
const char* const kDelegateProperty = "delegate";
const char* const kImageProperty = "image";
const QString kTableViewClass = QStringLiteral("ui::TableView");
const QString kImageViewClass = QStringLiteral("ui::ImageView");

[[noreturn]] void fail(const QString& file, const QString& what)
{
    // For the file "main" and the text "not found" the reason reads "main.ui: not found".
    throw foundation::Exception("InterfaceFileError", (file + QStringLiteral(".ui: ") + what).toStdString());
}

// A QUiLoader that makes our own views for the classes the platform provides, and remembers
// the view of each widget it made that way.
class Loader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        std::shared_ptr<View> view;
        if (className == kTableViewClass)
            view = std::make_shared<TableView>();
        else if (className == kImageViewClass)
            view = std::make_shared<ImageView>();
        else
            return QUiLoader::createWidget(className, parent, name);
        QWidget* widget = view->widget();
        widget->setParent(parent);
        widget->setObjectName(name);
        // QUiLoader hands back bare widgets, so this map is what keeps the view alive and lets the
        // load find it again from its widget.
        views_[widget] = std::move(view);
        return widget;
    }

    std::map<QWidget*, std::shared_ptr<View>>& views() { return views_; }

private:
    std::map<QWidget*, std::shared_ptr<View>> views_;
};

// The owner as the given interface, sharing the owner's ownership without holding it.
template <class Interface>
std::weak_ptr<Interface> ownerAs(ViewController& owner, const QString& file, const char* role)
{
    // A cast across to an interface the owner may also implement; null means that its class does
    // not.
    auto* served = dynamic_cast<Interface*>(&owner);
    if (!served)
        fail(file, QStringLiteral("the owner cannot be the table's %1").arg(QLatin1String(role)));
    // The aliasing constructor shares the owner's count but points at the interface. The return
    // type turns it into a weak pointer, so a table does not keep its owner alive.
    return std::shared_ptr<Interface>(owner.shared_from_this(), served);
}

} // namespace

// An unknown name throws, while a view of the wrong type only gives false, so callers must handle
// both.
bool InterfaceConnections::outletTakes(const QString& name, const std::shared_ptr<View>& view) const
{
    const auto found = outlets_.find(name);
    if (found == outlets_.end())
        throw foundation::Exception("InterfaceFileError", "the owner has no outlet \"" + name.toStdString() + "\"");
    return found->second.takes(view);
}

void InterfaceConnections::connectOutlet(const QString& name, const std::shared_ptr<View>& view) const
{
    // A view of the wrong type is left unconnected without an error; the loader asks outletTakes
    // beforehand in order to report it.
    if (outletTakes(name, view))
        outlets_.at(name).connect(view);
}

std::function<void(QObject*)> InterfaceConnections::action(const QString& name) const
{
    const auto found = actions_.find(name);
    if (found == actions_.end())
        throw foundation::Exception("InterfaceFileError", "the owner has no action \"" + name.toStdString() + "\"");
    return found->second;
}

// Friend of View: records the file's views inside the root view without moving their widgets.
class InterfaceFileLoader {
public:
    static void adopt(View& root, const std::shared_ptr<View>& view) { root.adoptSubview(view); }
};

void loadInterfaceFile(const QString& name, const foundation::Bundle& bundle, ViewController& owner)
{
    // Table and click connections need weak pointers to the owner, and shared_from_this would
    // throw std::bad_weak_ptr without a shared one.
    if (owner.weak_from_this().expired())
        fail(name, QStringLiteral("the owner is not held by a shared pointer"));
    const auto path = bundle.pathForResource(name.toStdString(), "ui");
    if (!path)
        fail(name, QStringLiteral("not found in the bundle ") + QString::fromStdString(bundle.resourcePath().string()));
    QFile file(QString::fromStdString(path->string()));
    if (!file.open(QIODevice::ReadOnly))
        fail(name, file.errorString());

    Loader loader;
    // Relative paths in the file, such as those of icons, are resolved against this directory.
    loader.setWorkingDirectory(QDir(QString::fromStdString(bundle.resourcePath().string())));
    std::unique_ptr<QWidget> rootWidget(loader.load(&file));
    if (!rootWidget)
        fail(name, loader.errorString());

    InterfaceConnections connections(owner);
    // The owner states its outlets and actions before any name in the file is checked against
    // them.
    owner.declareConnections(connections);

    std::map<QWidget*, std::shared_ptr<View>>& views = loader.views();
    // Taken before ownership moves into the root view; afterwards this pointer serves to recognise
    // the root among the widgets.
    QWidget* rootKey = rootWidget.get();
    auto root = std::make_shared<View>(std::move(rootWidget));
    QList<QWidget*> widgets = rootKey->findChildren<QWidget*>();
    widgets.prepend(rootKey);

    // Gives the one view of a widget, making it on first use, so that a table's data source and
    // its outlet reach the same object. The root is answered separately because it has no entry in
    // the map.
    auto viewOf = [&](QWidget* widget) -> std::shared_ptr<View> {
        if (widget == rootKey)
            return root;
        // Indexing adds an empty entry for a widget not seen before, which the next step fills.
        auto& view = views[widget];
        if (!view) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                view = std::make_shared<Button>(std::unique_ptr<QAbstractButton>(button));
            else
                view = std::make_shared<View>(std::unique_ptr<QWidget>(widget));
        }
        return view;
    };

    // Makes views only for widgets with an outlet or a table connection, besides those the loader
    // made. An action alone needs no view, since clicks are connected on the button widget itself.
    // This must come before the adoption below, which goes through the finished map.
    for (QWidget* widget : widgets) {
        const QString outlet = widget->property(kOutletProperty).toString();
        const bool served
            = !widget->property(kDataSourceProperty).isNull() || !widget->property(kDelegateProperty).isNull();
        if (!outlet.isEmpty() || served || views.count(widget))
            viewOf(widget);
    }
    // Every view of the file sits inside the root's widget; the root holds them, so that they
    // keep their widgets when the root goes and an outlet still holds them.
    for (const auto& [widget, view] : views)
        InterfaceFileLoader::adopt(*root, view);
    // An image view shows the bundle's image that its "image" property names.
    for (const auto& [widget, view] : views)
        if (auto imageView = std::dynamic_pointer_cast<ImageView>(view)) {
            const QString image = widget->property(kImageProperty).toString();
            if (!image.isEmpty())
                imageView->setImage(Image::imageNamed(image, bundle));
        }

    for (QWidget* widget : widgets) {
        const QString source = widget->property(kDataSourceProperty).toString();
        const QString delegate = widget->property(kDelegateProperty).toString();
        if (!source.isEmpty() || !delegate.isEmpty()) {
            // The cast gives null for a plain widget, so a table connection on a label, for
            // instance, ends the load with its object name in the message.
            auto table = std::dynamic_pointer_cast<TableView>(viewOf(widget));
            if (!table)
                fail(name,
                    QStringLiteral("\"%1\" is not a ui::TableView but has a data source or delegate")
                        .arg(widget->objectName()));
            if (!source.isEmpty() && source != QLatin1String("owner"))
                fail(name, QStringLiteral("the data source of \"%1\" must be the owner").arg(widget->objectName()));
            if (!delegate.isEmpty() && delegate != QLatin1String("owner"))
                fail(name, QStringLiteral("the delegate of \"%1\" must be the owner").arg(widget->objectName()));
            if (!source.isEmpty())
                table->setDataSource(ownerAs<TableViewDataSource>(owner, name, kDataSourceProperty));
            if (!delegate.isEmpty())
                table->setDelegate(ownerAs<TableViewDelegate>(owner, name, kDelegateProperty));
        }

        const QString action = widget->property(kActionProperty).toString();
        if (!action.isEmpty()) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button)
                fail(name,
                    QStringLiteral("\"%1\" sends the action \"%2\" but is not a button")
                        .arg(widget->objectName(), action));
            try {
                // Looked up only to check the name, so that an unknown action stops the load and
                // not the first click. The catch raises the error again with the file's name in
                // front.
                connections.action(action);
            } catch (const foundation::Exception& error) {
                fail(name, QString::fromStdString(error.reason()));
            }
            // The action is looked up again at each click, on the owner if it still exists.
            QObject::connect(
                button, &QAbstractButton::clicked, button, [weakOwner = owner.weak_from_this(), action, button] {
                    if (const std::shared_ptr<ViewController> current = weakOwner.lock()) {
                        // The connections made during the load hold plain references to the owner,
                        // so they cannot be kept for later clicks. Fresh ones are built while the
                        // locked pointer keeps the owner alive through the action.
                        InterfaceConnections live(*current);
                        current->declareConnections(live);
                        live.action(action)(button);
                    }
                });
        }
    }

    // Every outlet is checked before any is connected, so that a file that does not fit
    // leaves the owner untouched; the root's "view" is connected last.
    if (root->widget()->property(kOutletProperty).toString().isEmpty())
        fail(name, QStringLiteral("the root widget has no \"view\" outlet"));
    // Pairs are gathered in widget order, with the root first, and no setter runs until the whole
    // list has passed.
    std::vector<std::pair<QString, std::shared_ptr<View>>> outlets;
    for (QWidget* widget : widgets) {
        const QString outlet = widget->property(kOutletProperty).toString();
        if (outlet.isEmpty())
            continue;
        bool takes = false;
        try {
            takes = connections.outletTakes(outlet, viewOf(widget));
        } catch (const foundation::Exception& error) {
            fail(name, QString::fromStdString(error.reason()));
        }
        if (!takes)
            fail(name,
                QStringLiteral("the outlet \"%1\" does not take a %2")
                    .arg(outlet, QLatin1String(widget->metaObject()->className())));
        outlets.emplace_back(outlet, viewOf(widget));
    }
    // The root's outlet was found non-empty above, so the list has a first entry and it is the
    // root's: view, title, table becomes title, table, view.
    std::rotate(outlets.begin(), outlets.begin() + 1, outlets.end());
    for (const auto& [outlet, view] : outlets)
        connections.connectOutlet(outlet, view);
}

} // namespace ui
