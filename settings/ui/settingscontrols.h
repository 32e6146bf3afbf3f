#pragma once
// Controls the settings windows make and read the same way.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <cstdint>

namespace vyn::settingscontrols {

// A drop-down list with its object name, items and tip.
inline QComboBox* list(QWidget* parent, const char* name, const QStringList& items, const QString& tip = QString()) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->addItems(items);
  box->setToolTip(tip);
  return box;
}

// A check box as the settings files hold it: 1 ticked, 0 not.
inline int16_t checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// The window's layout: its frames above a row of Help at the left and Cancel and OK at the right.
inline void layOutFramesAndButtons(QWidget* window, QLayout* frames, QPushButton* help, QPushButton* cancel,
                                   QPushButton* ok) {
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(help);
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  auto* outer = new QVBoxLayout(window);
  outer->addLayout(frames);
  outer->addLayout(buttons);
}

}  // namespace vyn::settingscontrols
