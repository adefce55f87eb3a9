#pragma once
// The module's shared routines: small database work every screen repeats (lookups by key,
// configuration, sequences, clock, user and company, the scratch key table, the audit row, SQL text
// editing) and the control and environment helpers. Each database routine runs its own query on the
// alias "Data_Base", so it works in the host's session and inside its open transaction.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/db/Param.h"
#include "platform/db/Query.h"

class QWidget;

// Set by the creation of every browse list, never reset; the audit row is written only once it is set.
// False when the module loads.
extern bool FlagAuditoria;

// ---- lookups and values ---------------------------------------------------------------------------

// First column of the first row of "SELECT campo FROM tabela WHERE chave = :1" (plus "AND (extra)"),
// the key bound as text; Null when there is no row.
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                         const QString& condicaoExtra, const QVariant& valorChave);
// The same statement with the key bound with its own type; one parameter per column of the first row
// (value as text, empty for Null), or null when there is no row.
std::unique_ptr<erp::db::Params> BuscaRegistroCampos(const QString& tabela, const QString& campo,
                                                     const QString& campoChave, const QString& condicaoExtra,
                                                     const QVariant& valorChave);
// A column of TORQA.CONFIG_TORQA; Null when the table has no row.
QVariant LeConfiguracao(const QString& coluna);
// The session's current company, as an integer.
QVariant RetornaEmpresaAtual();
// "<Todas>" for 0 or less (no query); the company's name in upper case; empty when unknown.
QString RetornaNomeEmpresa(double codigoEmpresa);
// The current company's logo; a null image when there is none or anything fails.
QImage RetornaLogotipoEmpresa();
QString RetornaUsuarioBanco();
int RetornaCodigoUsuarioBanco();
QDateTime RetornaDataHoraServidor();
// Raises "Sequence <nome> não existe!" (name trimmed) on any failure.
double ProximoValorSequencia(const QString& nomeSequencia);
// Non-zero when active; 0 when the entity does not exist.
int EntidadeAtiva(double idEntidade);
// False only when the entity is flagged to skip the taxpayer registry (entity 0 never is).
bool EntidadeConsultaSefaz(double idEntidade);
// Whether the company's parameters ask for the taxpayer registry in `contexto` ("ENTIDADE", "PEDIDO",
// "ROMANEIO", "EXPEDICAO", "FATSAIDA", "OCORIGINACAO", "FATORIGINACAO") for this entity. Company 0
// means the session's current company.
bool DeveConsultarSefaz(const QString& contexto, double codigoEmpresa, double idEntidade);
// A configured (URL filled) API whose name contains `nomeApi` with a resource named `nomeRecurso`,
// both compared in upper case.
bool ExisteRecursoIntegracao(const QString& nomeApi, const QString& nomeRecurso);
int VerificaLiberacaoVencimento(double codigoEmpresa, double codigoFornecedor, const QString& numeroTitulo,
                                const QString& usuarioLiberado, const QDateTime& dataVencimento);
// A new open query on "Data_Base", also left in `consulta` (which owns it).
erp::db::Query* AbreConsulta(std::unique_ptr<erp::db::Query>& consulta, const QString& sql);

// ---- writers and SQL text ---------------------------------------------------------------------------

void LimpaClausulaIn(int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other kind (Null, Boolean, bytes...)
// raises "Tipo de dado inválido!" before touching the table.
void InsereClausulaIn(int chave, const QVariant& valor);
// One row in TORQA.LOG_TORQA when ativa_log_auditoria holds 0, the user is not the schema owner and
// a browse list exists. Its block commits the whole session and swallows its own errors.
void GravaLogAuditoria(QString& observacao, const QString& acao, const QString& form);

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
void SubstituiTextoSQL(erp::db::Query& query, const QString& antigo, const QString& novo);
// Switches the named optional blocks "/*N(I)*/ ... /*N(F)*/" off (one comment "/*N(R) ... N(R)*/",
// colons doubled so no parameter is read from it) or back on.
void AtivaBlocosSQL(erp::db::Query& query, const QStringList& nomes, bool ativa);
// Whether the current record differs from what was read (edit) or holds any value (insert).
bool RegistroAlterado(const erp::db::DataSet* query);

// Text of a value the way the platform converts variants: Null is empty, numbers and dates in the
// Brazilian formats.
QString VarToStr(const QVariant& valor);

// ---- controls and environment -----------------------------------------------------------------------
// The control routines recognise Qt's own controls (QLineEdit as TEdit, QTextEdit/QPlainTextEdit as
// TMemo, QDateEdit as TcxDateEdit, QPushButton as TButton, QToolButton as TSpeedButton, QCheckBox as
// TCheckBox, item views as TcxGrid; other line edits and spin boxes as further TCustomEdits), the
// platform's data-aware controls (DbEdit as TDBEdit, DbMemo as TDBMemo, DbDateEdit as TcxDBDateEdit,
// DbLookupCombo as TDBLookupComboBox, DbComboBox as TDBComboBox, DbCheckBox as TDBCheckBox,
// DbRadioGroup as TcxDBRadioGroup, DbGrid as TcxGrid) and any control whose class bears one of the
// screens' names (TDBEdit, TcxDBMemo, TcxDBCalcEdit...). One control is locked and unlocked through
// the platform's lock styles (platform/ui/controls/EditMode.h): editable white, locked in the menu
// colour.

void HabilitaControles(QWidget* container, bool habilita);
// Mode 1 (or any non-zero for edits) editable, 0 locked; buttons follow mode 1 only.
void HabilitaEdicaoControles(QWidget* container, int modo);
void HabilitaEdicaoControle(QWidget* controle, int modo);
void HabilitaEdicaoCampo(QWidget* controle, bool editavel);

QString RetornaNomeEstacao();
bool ValidaEmail(const QString& email);
bool CaracteresValidosEmail(const QString& texto);
// Lays the bar's shown controls out from the left in the order of their "tag" property. The bar
// places its children itself (no layout).
void OrganizaBotoesBarra(QWidget* barra);
QVariant IIF(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
