// Drives the modal dialog a test expects, so that a window test fails instead of hanging: once
// a modal widget of type Dialog is open, `drive` runs on it (it should close the dialog). The
// test fails when no such dialog appears before the driver is destroyed, and when a modal
// widget is still open `limit` after it appeared or was driven; that widget is then closed so
// the code under test returns.
//
//     ModalDriver<TFormInputYe> driver([](TFormInputYe* box) { ... });
//     QTest::keyClick(book, Qt::Key_Y); // runs the dialog; returns when it is closed
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace pageloom {

template <class Dialog = QWidget> class ModalDriver {
public:
    explicit ModalDriver(std::function<void(Dialog*)> drive,
                         std::chrono::milliseconds limit = std::chrono::seconds(5))
        : drive_(std::move(drive)), limit_(limit) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(10);
    }
    ~ModalDriver() {
        poll_.stop();
        if (!driven_)
            ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className() << " appeared";
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Driven() const { return driven_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            seen_ = nullptr;
            return;
        }
        if (modal != seen_) {
            seen_ = modal;
            since_.start();
            if (auto* dialog = qobject_cast<Dialog*>(modal); dialog && !driven_) {
                driven_ = true;
                drive_(dialog);
                since_.start();
            }
            return;
        }
        if (since_.elapsed() > limit_.count()) {
            ADD_FAILURE() << "a modal " << modal->metaObject()->className()
                          << " stayed open; closing it";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            seen_ = nullptr;
        }
    }

    std::function<void(Dialog*)> drive_;
    std::chrono::milliseconds limit_;
    QTimer poll_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
    bool driven_ = false;
};

} // namespace pageloom
