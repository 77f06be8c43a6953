// The dialog of "Namen ersetzen …": what was found in the student text, one check box for
// each finding, the reminder of what is not recognised, and "Ersetzen" / "Abbrechen".
#pragma once

#include "names.h"

#include <QDialog>

#include <vector>

class QCheckBox;

class NamesDialog final : public QDialog {
    Q_OBJECT

public:
    // The findings are shown, not kept: the dialog holds only its check boxes' captions.
    NamesDialog(const tessaro::PersonalDetails& details, QWidget* parent);

    // For each finding, in order, whether its box is ticked.
    std::vector<bool> ticked() const;

private:
    std::vector<QCheckBox*> boxes_;
};
