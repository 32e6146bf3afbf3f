/*
 * Pins the exact wording of an error report, from the number and description to the object's kind
 * and name.
 */
#include "common/apperror.h"

#include <gtest/gtest.h>

TEST(ErrorReport, NamesTheProcedureAndItsObject) {
  using vyn::ObjectKind;
  EXPECT_EQ(vyn::errorReport(53, "File not found", "LoadNames", ObjectKind::Form, "frmVynTimer"),
            QStringLiteral("Error 53 (File not found) in procedure LoadNames of Form frmVynTimer"));
  // Built from its ErrorNo alone, the AppError supplies both the 62 and the description.
  EXPECT_EQ(vyn::errorReport(vyn::AppError(vyn::ErrorNo::InputPastEndOfFile), "FileMkDir", ObjectKind::Module,
                             "modFiles"),
            QStringLiteral("Error 62 (Input past end of file) in procedure FileMkDir of Module modFiles"));
  // ClassModule must print as two words.
  EXPECT_EQ(vyn::errorReport(13, "Type mismatch", "GetData", ObjectKind::ClassModule, "clsProtocol3"),
            QStringLiteral("Error 13 (Type mismatch) in procedure GetData of Class Module clsProtocol3"));
}
