#pragma once
// The filter builder of the older browse list: the user writes a selection criterion as an SQL condition
// (helped by operator buttons that paste a field, an operator and a quoted value) and picks an ordering;
// the builder wraps the list's base statement with them, checks that the result is one statement that
// only reads, tests it and hands the new statement text back. It can also run without being shown, to
// rebuild the statement from the kept criterion and an extra condition of the program.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class TF_FiltroGlobal : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);
    ~TF_FiltroGlobal() override;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QTabWidget* PageControl1;
    QWidget* TabCriterio;
    QWidget* TabClassificacao;
    QListWidget* ListFieldWhere;
    QPlainTextEdit* MemoWhere;
    QPushButton* B_Limpar;
    QPushButton* B_Restaurar;
    QGroupBox* GroupOperadores;
    QPushButton* B_Igual;
    QPushButton* B_Diferente;
    QPushButton* B_Menor;
    QPushButton* B_Maior;
    QPushButton* B_MenorIgual;
    QPushButton* B_MaiorIgual;
    QPushButton* B_AbreParenteses;
    QPushButton* B_FechaParenteses;
    QPushButton* B_E;
    QPushButton* B_OU;
    QPushButton* B_Iniciado;
    QPushButton* B_Contendo;
    QPushButton* B_Finalizado;
    QPushButton* B_Periodo;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QPushButton* B_adiciona;
    QPushButton* B_Remove;
    QCheckBox* ckDesc;
    erp::db::Query Query1;

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString ResultCommand;

    // The list query's parameters as the builder found them: value, name, data type.
    struct TParametro {
        QVariant Valor;
        QString Nome;
        erp::db::FieldType Tipo = erp::db::FieldType::Unknown;
    };
    std::vector<TParametro> ParametersValues;
    int ParametersCount = 0;

    // The new statement; shown and cancelled, the list query's current one.
    QString Filtro(erp::db::Query& Lista, bool Oculto);

    void B_OKClick();
    void B_CancelaClick();
    void B_LimparClick();
    void B_RestaurarClick();
    void B_adicionaClick();
    void B_RemoveClick();
    void B_PeriodoClick();

    // The text a comparison button appends: the field, the operator and the prompted value.
    QString Expressao(const QString& Titulo, const QString& Operador);
    // The text of "Iniciado por" (1), "Contendo" (2) and "Finalizado por" (3).
    QString ExpressaoLike(int Tipo);
    // The typed value as SQL text for the selected field.
    QString FormataValor(const QString& Valor);

    // The ordering items as the list keeps them (comma text).
    QString OrdemEscolhida() const;

private:
    void acrescenta(const QString& trecho);
    QString campoSelecionado() const;

    erp::db::Query* MTable = nullptr;
    QString StrWhere;
};
