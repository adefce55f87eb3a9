#pragma once
// The decisions of the browse lists and record editors as plain functions: the user's rights, which
// buttons they and the current row enable, what a save is about to write, the statement rewriting of a
// column-title click and where Enter goes. The forms only apply the results.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/DataSet.h"
#include "platform/db/SqlLines.h"

class QWidget;

namespace erp::forms {

// ---- rights -----------------------------------------------------------------------------------------------

inline const QString kSqlDireitos = QStringLiteral(
    "SELECT NVL(torqa.pkg_torqa.get_NO_INSERT,0) NO_INSERT, NVL(torqa.pkg_torqa.get_NO_UPDATE,0) "
    "NO_UPDATE, NVL(torqa.pkg_torqa.get_NO_DELETE,0) NO_DELETE from DUAL");

// True means forbidden.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// A rights column forbids only when it reads exactly 1; Null, 0, 2 and anything else allow.
bool direitoProibido(const QVariant& coluna);
// Runs kSqlDireitos on "Data_Base"; a failure propagates.
Direitos LeDireitos();

// What the edit protocol says when the user lacks the right for what it is about to do.
inline const QString kSemDireitoIncluir = QStringLiteral("Usuário sem permissão para incluir registros.");
inline const QString kSemDireitoAlterar = QStringLiteral("Usuário sem permissão para alterar registros.");
inline const QString kSemDireitoExcluir = QStringLiteral("Usuário sem permissão para excluir registros.");

// What a save of `dataSet` would write: the row being typed and the rows waiting in its cache.
struct Escritas {
    bool inclusao = false;
    bool alteracao = false;
};
Escritas escritasPendentes(const db::DataSet& dataSet);
// The refusal for `escritas` under `direitos`, or an empty text when the save may go on.
QString recusaGravacao(const Direitos& direitos, const Escritas& escritas);

// Whether the cache holds changes, leaving out the row being typed (which RegistroAlterado judges): a row
// edited and changed back to what was read has nothing to save.
bool atualizacoesPendentes(const db::DataSet& dataSet);

// ---- buttons of the browse lists --------------------------------------------------------------------------

struct EstadoBotao {
    bool visivel = true;
    bool habilitado = true;
};

struct BotoesLista {
    EstadoBotao novo, altera, exclui, imprime;
};

// New follows the insert right; Edit, Delete and Print follow the current row (Delete also the delete
// right); a hidden Edit, Delete or Print keeps its state. The update right opens the editor read-only
// instead of touching these buttons.
BotoesLista botoesEntryGrid5(BotoesLista atual, const Direitos& direitos, bool temLinha);

struct BotoesLista2 {
    bool novo = true;
    bool exclui = true;
    QString legendaAltera;
};
// The older list follows the rights only.
BotoesLista2 botoesEntryGrid2(const Direitos& direitos);

// ---- the list's place -------------------------------------------------------------------------------------

// The fields that name one row of a list: the `:OLD_` parameters of its update statement (of the delete
// statement when the update has none), in order and without repeats; empty when neither names any.
QStringList camposChaveLinha(const QString& modifySql, const QString& deleteSql);

// ---- column-title sorting ---------------------------------------------------------------------------------

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// A field name as SQL text: in double quotes, a double quote inside doubled.
QString nomeEntreAspas(const QString& campo);
// Index of the last line holding `marca`, or -1.
int ultimaLinhaCom(const db::SqlLines& sql, const QString& marca);

// Browse list: the ordering lines are replaced by the marker and "ORDER BY" the field (with `direcao`
// after a blank when given); the WHERE marker is added when the statement had none anywhere.
void ordenaTituloLista(db::SqlLines& sql, const QString& campo, const QString& direcao = {});
// Record editor: the same, but the WHERE marker is added when the statement had no ORDER BY marker line.
void ordenaTituloEditor(db::SqlLines& sql, const QString& campo);
// Older list: the statement with its ordering by `campo`, alternating ascending and descending on the
// same column and wrapped once in an outer select when it has no ordering marker.
QString alternaOrdemTitulo(const QString& sql, const QString& campo);

} // namespace erp::forms
