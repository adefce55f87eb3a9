/*
 * Turns rights, dataset state and SQL text into results the forms act on. One query row gives the
 * "forbidden" flags; the save rules compare them with the writes found in a dataset, and the
 * button rules turn them into enabled states and captions. The sorting functions look for the
 * marker comments left by an earlier click, cut the statement there and append the new ordering,
 * so repeated clicks replace it instead of piling up. No result is kept between calls.
 */
#include "forms/BrowseEditRules.h"

#include <QRegularExpression>

#include "platform/db/Query.h"

namespace erp::forms {

// ---- rights -----------------------------------------------------------------------------------------------

bool direitoProibido(const QVariant& coluna) {
    if (!coluna.isValid() || coluna.isNull()) return false;
    bool ok = false;
    const double valor = coluna.toDouble(&ok);
    // Text holding a number counts too: "1" forbids, 1.5 allows, and "S" fails the conversion and
    // allows.
    return ok && valor == 1.0;
}

Direitos LeDireitos() {
    db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(kSqlDireitos);
    q.Open();
    Direitos d;
    d.NO_Insert = direitoProibido(q.FieldByName(QStringLiteral("NO_INSERT"))->Value());
    d.NO_Update = direitoProibido(q.FieldByName(QStringLiteral("NO_UPDATE"))->Value());
    d.NO_Delete = direitoProibido(q.FieldByName(QStringLiteral("NO_DELETE"))->Value());
    return d;
}

Escritas escritasPendentes(const db::DataSet& dataSet) {
    using db::DataSetState;
    using db::UpdateStatus;
    Escritas e;
    if (!dataSet.Active()) return e;
    if (dataSet.State() == DataSetState::Insert) e.inclusao = true;
    // A new row sent back to editing after a failed save is still an insertion.
    if (dataSet.State() == DataSetState::Edit) {
        if (dataSet.GetUpdateStatus() == UpdateStatus::Inserted)
            e.inclusao = true;
        else
            e.alteracao = true;
    }
    // An inserted row must also be logged to count here, while a modified one counts either way.
    // Both flags can end up set when the cache mixes new and changed rows.
    for (const auto& r : dataSet.records()) {
        if (r->status == UpdateStatus::Inserted && r->logged) e.inclusao = true;
        if (r->status == UpdateStatus::Modified) e.alteracao = true;
    }
    return e;
}

QString recusaGravacao(const Direitos& direitos, const Escritas& escritas) {
    // With both kinds of write pending and both rights missing, the insertion's message is the one
    // returned.
    if (escritas.inclusao && direitos.NO_Insert) return kSemDireitoIncluir;
    if (escritas.alteracao && direitos.NO_Update) return kSemDireitoAlterar;
    return {};
}

bool atualizacoesPendentes(const db::DataSet& dataSet) {
    using db::DataSetState;
    const bool digitando = dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert;
    // Outside typing, or typing nothing yet, the dataset's own answer is the cache's.
    if (!digitando || !dataSet.Modified()) return dataSet.UpdatesPending();
    // With something typed, logged rows alone decide. If the typed row is the sole change the
    // answer is false, and the caller has to judge that row separately, as
    // TF_DetailGrid2::FormClose does.
    for (const auto& r : dataSet.records())
        if (r->logged) return true;
    return false;
}

// ---- buttons ----------------------------------------------------------------------------------------------

BotoesLista botoesEntryGrid5(BotoesLista atual, const Direitos& direitos, bool temLinha) {
    BotoesLista b = atual;
    b.novo.habilitado = !direitos.NO_Insert;
    auto define = [](EstadoBotao& botao, bool habilitado) {
        if (botao.visivel) botao.habilitado = habilitado;
    };
    define(b.altera, temLinha);
    define(b.imprime, temLinha);
    define(b.exclui, temLinha && !direitos.NO_Delete);
    return b;
}

BotoesLista2 botoesEntryGrid2(const Direitos& direitos) {
    BotoesLista2 b;
    b.novo = !direitos.NO_Insert;
    b.exclui = !direitos.NO_Delete;
    b.legendaAltera = direitos.NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera");
    return b;
}

// ---- the list's place -------------------------------------------------------------------------------------

QStringList camposChaveLinha(const QString& modifySql, const QString& deleteSql) {
    // For example "WHERE ID = :OLD_ID AND SERIE = :old_serie" yields ID and serie: the prefix
    // matches in either case and the name keeps its spelling.
    static const QRegularExpression antigo(QStringLiteral(":OLD_(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString& sql : {modifySql, deleteSql}) {
        QStringList campos;
        for (auto it = antigo.globalMatch(sql); it.hasNext();) {
            const QString campo = it.next().captured(1);
            if (!campos.contains(campo, Qt::CaseInsensitive)) campos << campo;
        }
        // The first statement that names a field wins; the two lists are not merged.
        if (!campos.isEmpty()) return campos;
    }
    return {};
}

// ---- column-title sorting ---------------------------------------------------------------------------------

QString nomeEntreAspas(const QString& campo) {
    QString n = campo;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

int ultimaLinhaCom(const db::SqlLines& sql, const QString& marca) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].contains(marca)) return i;
    return -1;
}

namespace {
void substituiOrdem(db::SqlLines& sql, bool acrescentaWhere, const QString& campo, const QString& direcao) {
    const int o = ultimaLinhaCom(sql, kMarcaOrderBy);
    if (o >= 0)
        while (sql.Count() > o)
            sql.Delete(o);
    if (acrescentaWhere) sql.Add(kMarcaWhere);
    sql.Add(kMarcaOrderBy);
    QString linha = QStringLiteral("ORDER BY ") + nomeEntreAspas(campo);
    if (!direcao.isEmpty()) linha += QLatin1Char(' ') + direcao;
    sql.Add(linha);
}
} // namespace

void ordenaTituloLista(db::SqlLines& sql, const QString& campo, const QString& direcao) {
    // Tested before the rewrite, so a marker added by one click is found by the next and not added
    // twice.
    const bool temWhere = sql.Text().contains(kMarcaWhere);
    substituiOrdem(sql, !temWhere, campo, direcao);
}

void ordenaTituloEditor(db::SqlLines& sql, const QString& campo) {
    // The first click adds both markers; later ones find the ORDER BY marker and replace just the
    // ordering lines.
    const bool temOrderBy = ultimaLinhaCom(sql, kMarcaOrderBy) >= 0;
    substituiOrdem(sql, !temOrderBy, campo, {});
}

QString alternaOrdemTitulo(const QString& sql, const QString& campo) {
    static const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    static const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    const QString aspas = nomeEntreAspas(campo);
    // The direction is remembered in the statement itself: the exact ascending text written by the
    // last click turns to descending. Another column, or this one already descending, starts at
    // ascending.
    const QString direcao = sql.contains(QStringLiteral("ORDER BY ") + aspas + asc) ? desc : asc;
    const int marca = sql.indexOf(kMarcaOrderBy);
    // "SELECT * FROM T" becomes "SELECT * FROM (SELECT * FROM T) X" plus marker and ordering. The
    // next click cuts at that marker, which leaves the existing wrapper as the base and prevents a
    // second one.
    QString base =
        marca >= 0 ? sql.left(marca) : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
    if (!base.endsWith(QLatin1Char('\n'))) base += QLatin1Char('\n');
    return base + kMarcaOrderBy + QLatin1Char('\n') + QStringLiteral("ORDER BY ") + aspas + direcao +
           QLatin1Char('\n');
}

} // namespace erp::forms
