// Tessaro's main window: its controls come from the designer description utessaro.ui, which
// uigen writes from the core's control table; its behaviour is the handlers below.
#pragma once

#include "clipboard.h"
#include "prompt.h"
#include "ui_utessaro.h"

#include <QWidget>

#include <memory>

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    // The window copies its prompts to clipboard; by default the system's.
    explicit TForm1(std::unique_ptr<Clipboard> clipboard = std::make_unique<SystemClipboard>(),
                    QWidget* parent = nullptr);

private:
    // What the controls that feed the prompt hold now.
    tessaro::PromptInput readControls() const;

    void FormCreate();
    void PromptButtonClick();
    void HilfeButtonClick();
    void InfoButtonClick();
    void NamenButtonClick();

    std::unique_ptr<Clipboard> clipboard_;
};

// The main window, set by the program entry while it runs.
extern TForm1* Form1;

// The pieces of the last prompt; they live as long as the program.
extern tessaro::PhraseSlots Phrases;
