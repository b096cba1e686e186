// The about box, with its endlessly looping animation.
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Opens "vond_peq.avi" from the working directory and starts playing it;
    // throws std::runtime_error("Cannot open AVI") when the clip cannot be played.
    explicit TAboutBox(QWidget* parent = nullptr);
};
