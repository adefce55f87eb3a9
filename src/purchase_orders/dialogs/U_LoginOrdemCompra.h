#pragma once
// Re-authentication before an operation that needs a second proof of identity: the typed account is proved
// by a connection of the dialog's own. The caller shows one modally and reads `conectou`.
#include <QPointer>

#include "forms/C_Login.h"

class TF_LoginOrdemCompra : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* parent = nullptr);
    ~TF_LoginOrdemCompra() override;

    int conectou = 0;     // 1 after a successful proof
    QString current_user; // the proved user name
    int codigo_user = 0;  // its numeric id in the database, 0 when not found as typed

    void B_OkClick();
    void B_CancelClick();

protected:
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    bool event(QEvent* e) override;
    // Proved users other than the session's own fail here; the billing dialog accepts any.
    virtual bool aceitaUsuario(const QString& usuario) const;
    // What a failed proof does: tell and stay open here; the billing dialog closes silently.
    virtual void recusa();
    void FormActivate();
};

// Typed blind: its window is clipped to a strip where no control lies.
class TF_LoginFaturamento : public TF_LoginOrdemCompra {
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget* parent = nullptr);

protected:
    void FormShow() override;
    bool aceitaUsuario(const QString& usuario) const override;
    void recusa() override;
};

constinit inline QPointer<TF_LoginOrdemCompra> F_LoginOrdemCompra;
constinit inline QPointer<TF_LoginFaturamento> F_LoginFaturamento;
