/*
 * Tests of ModalDriver, which hands the modal dialog of its type to a callback: the box returns
 * the button the callback chose, no dialog appearing is a non-fatal failure, and a dialog left
 * open past the timeout fails and is closed, so exec returns Rejected.
 */
#include "ModalDriver.h"

#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace pageloom {
namespace {

TEST(ModalDriver, DrivesTheDialogThatAppears) {
    ModalDriver<QMessageBox> driver([](QMessageBox* box) { box->done(QMessageBox::Ok); });
    QMessageBox box(QMessageBox::Question, "询问", "继续吗？", QMessageBox::Ok);
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
    EXPECT_TRUE(driver.Driven());
}

TEST(ModalDriver, FailsWhenNoDialogAppears) {
    EXPECT_NONFATAL_FAILURE({ ModalDriver<QDialog> driver([](QDialog*) {}); },
                            "no modal QDialog appeared");
}

TEST(ModalDriver, FailsAndClosesADialogThatStaysOpen) {
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver<QDialog> driver([](QDialog*) {}, std::chrono::milliseconds(100));
            QDialog dialog;
            EXPECT_EQ(dialog.exec(), QDialog::Rejected); // returns instead of hanging
        },
        "stayed open");
}

} // namespace
} // namespace pageloom
