#pragma once
// A tool button whose action changes no record (printing, a report queued for sending). Being a kind of
// its own, the read-only mode of a user without the update right leaves it to the screen's own rules: a
// user who may view a record may print it.
#include <QToolButton>

namespace erp::forms {

class BotaoSemAlteracao : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
};

} // namespace erp::forms
