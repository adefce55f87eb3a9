#pragma once
// The port's own setup dialog and its connection light. The dialog edits the settings of a ComPort (name,
// rate, data and stop bits, parity, flow) and applies them on OK; nothing is stored. The light shows
// whether a port is open and reports each change.
#include <QDialog>
#include <QWidget>

class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace erp::serial {

class ComPort;

class ComSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ComSetupDialog(ComPort& port, QWidget* parent = nullptr);

    QComboBox* Porta;
    QComboBox* Velocidade;
    QComboBox* BitsDados;
    QComboBox* BitsParada;
    QComboBox* Paridade;
    QComboBox* ControleFluxo;
    QLabel* Erro;
    QDialogButtonBox* Botoes;

    // Applies the choices to the port; a setting it cannot take keeps the dialog open with its text.
    void accept() override;

private:
    ComPort& m_port;
};

class ComLed : public QWidget {
    Q_OBJECT
public:
    explicit ComLed(QWidget* parent = nullptr);

    // Follows `port`'s open state from now on (null: off and following nothing).
    void setPort(ComPort* port);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override { return {14, 14}; }

signals:
    void changed(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setOn(bool on);

    bool m_on = false;
    QMetaObject::Connection m_connection;
};

} // namespace erp::serial
