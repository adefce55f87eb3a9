/*
 * Gathers what the settlement report of one purchase order prints and lays it out in in-memory
 * datasets. AbreDadosRelatorio drives the work: it opens the parameters, picks the layout, has
 * carregaOrdem read the facts into an Ordem, stops on lots that sit in several settlements, and
 * fills the dataset of the chosen layout with the rows from linhasA or linhasB. Dates travel as
 * day numbers from Leitura to preenche, which turns them back into date values. The summary,
 * weighing and producer note queries are prepared in the constructor and opened by their own
 * methods, with keys the caller supplies.
 */
#include "lots_settlement/settlement_report/DadosAcertoRelatorio.h"

#include <map>
#include <set>
#include <unordered_map>

#include "forms/ScreenKit.h"
#include "lots_settlement/settlement_report/AcertoRelatorioSql.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

namespace erp::lots_settlement {

namespace sql = sql_acerto_relatorio;
using namespace acerto_relatorio;

namespace {

// Columns that preenche creates as DateTime and whose values it expects as day numbers, the form
// Leitura::dia returns. A new date column has to be listed here, or it becomes a plain number in
// the dataset.
const QStringList kDatas = {QStringLiteral("DATA_ABATE"), QStringLiteral("DATA_INICIO"),
                            QStringLiteral("VENCIMENTO")};

// A read of the facts on "Data_Base" with its parameters by name: the rows as the statement returns them,
// read once, without the fields of a dataset.
class Leitura {
public:
    // Runs the statement at once and keeps the whole result, so a Leitura can be walked several
    // times without going back to the database. Throws when the alias has no open database.
    Leitura(const QString& texto, std::initializer_list<std::pair<const char*, QVariant>> params) {
        db::Database* banco = db::Database::FindByAlias(QStringLiteral("Data_Base"));
        if (!banco) throw std::runtime_error("Data_Base is not open");
        db::Binds b;
        for (const auto& [nome, valor] : params)
            b.set(QString::fromLatin1(nome), valor);
        banco->Execute(texto, b, &m_rs);
        // Names are indexed in upper case while coluna() looks literals up as written, so callers
        // must pass upper-case names whatever case the statement returns.
        for (int c = 0; c < int(m_rs.columns.size()); ++c)
            m_colunas.insert(m_rs.columns[c].name.toUpper(), c);
    }
    // Returns the object itself, so that cursor calls can be written with an arrow as on a
    // dataset, next to the value readers called with a dot.
    Leitura* operator->() { return this; }
    void First() { m_linha = 0; }
    void Next() { ++m_linha; }
    // The cursor starts on row 0, so a statement that returns one row can be read without First().
    // After a full loop it stands past the end, and First() is needed before reading again.
    bool Eof() const { return m_linha >= m_rs.rows.size(); }
    bool IsEmpty() const { return m_rs.rows.empty(); }
    QVariant v(const char* campo) const {
        // Past the end, or with no rows, a value is null instead of an error. That lets
        // carregaOrdem read a single total straight from a temporary Leitura and get 0 when
        // nothing was found. The column name is not checked in that case.
        if (Eof()) return {};
        return m_rs.rows[m_linha][coluna(campo)];
    }
    // Null reads as 0 here and in i(). Where null has to stay distinct from zero, callers use v().
    double d(const char* campo) const { return v(campo).toDouble(); }
    // Goes through double, so ids are exact up to 2^53.
    qint64 i(const char* campo) const { return qint64(v(campo).toDouble()); }
    QString s(const char* campo) const {
        const QVariant x = v(campo);
        if (x.isNull()) return {};
        // Whole numbers read as the platform shows them ("7", not "7.0").
        if (x.typeId() == QMetaType::Double) return core::FloatToStr(x.toDouble());
        return x.toString();
    }
    // A date column as the platform's day number; NULL when empty.
    QVariant dia(const char* campo) const {
        // Date and date-time columns are converted to day numbers; a value of another type is
        // taken as already being one. Null stays null, so preenche leaves the field empty instead
        // of writing day 0.
        const QVariant x = v(campo);
        if (x.isNull()) return {};
        if (x.typeId() == QMetaType::QDateTime) return core::DateTimeToDays(x.toDateTime());
        if (x.typeId() == QMetaType::QDate) return core::DateToDays(x.toDate());
        return x.toDouble();
    }

private:
    // Callers name columns by literals: each literal is looked up once.
    int coluna(const char* campo) const {
        // The key is the pointer, not the text. The same name at two addresses merely costs a
        // second lookup, but a name built in a temporary buffer must not be passed: its address
        // could later hold another name and return the wrong column.
        const auto achado = m_cache.find(campo);
        if (achado != m_cache.end()) return achado->second;
        const auto it = m_colunas.constFind(QString::fromLatin1(campo));
        if (it == m_colunas.constEnd())
            throw std::runtime_error(std::string("Field '") + campo + "' not found");
        m_cache.emplace(campo, *it);
        return *it;
    }

    db::ResultSet m_rs;
    QHash<QString, int> m_colunas;
    // Mutable because the const readers fill it on first use.
    mutable std::unordered_map<const char*, int> m_cache;
    size_t m_linha = 0;
};

// Columns the layout A dataset has even without rows, so that field lookups by name work on an
// empty report. Names must match the keys of the rows; preenche appends keys that are not listed.
const QStringList kColunasA = {"ESPECIE PESAGEM",
                               "CLASSIFICACAO",
                               "TIPIFICACAO_NORMAL",
                               "SIGLA",
                               "DESCRICAO",
                               "DESDE_ATE",
                               "DESCONTO",
                               "DESCONTO EFETUADO",
                               "ID_IDADE",
                               "QUANTIDADE",
                               "PESO",
                               "PESO_LIQUIDO",
                               "VALOR_UNITARIO",
                               "TOTAL",
                               "VALOR_DESCONTO_FUNRURAL",
                               "DESPESAS",
                               "VALOR_ADIANTAMENTO",
                               "VALOR_IRRF",
                               "VALOR_CSLL",
                               "PERC_BONUS_FIDELIDADE",
                               "PERC_BONUS_UE",
                               "PERC_BONUS_QUALIDADE",
                               "BONUS_FIDELIDADE",
                               "BONUS_UE",
                               "BONUS_QUALIDADE",
                               "VALOR_FUNDESA",
                               "VALOR_FUNDEPEC",
                               "VALOR_FUNDEINFRA",
                               "VALOR_FUNRURAL",
                               "DESCONTO_TFSA",
                               "VALOR_COMISSAO",
                               "VALOR_FRETE",
                               "VALOR_GTA",
                               "IMPRIME_INSS",
                               "PROGRAMA_BONUS",
                               "PARTICIPA_PROGRAMA_BONUS",
                               "QUANTIDADE_TOTAL",
                               "TOTAL_GERAL",
                               "VALOR_TOTAL_GERAL",
                               "VALOR_UNITARIO_MEDIO",
                               "NUMERO_LOTE",
                               "DATA_INICIO",
                               "ID_LOTE_ABATE",
                               "OBSERVACOES_ACERTO",
                               "PECUARISTA",
                               "ASSESSOR",
                               "PROPRIEDADE_RURAL",
                               "CIDADE",
                               "NOMEUF",
                               "DESCRICAO_MOEDA",
                               "ID_PECUARISTA",
                               "DATA_ABATE",
                               "CODIGO_EMPRESA",
                               "E_MAIL_COMPRADOR",
                               "E_MAIL_PECUARISTA",
                               "CIDADE_EMPRESA",
                               "NOME_FANTASIA_EMPRESA",
                               "UF_EMPRESA"};

// The same for layout B, and the base from which colunasContrato() derives the contract columns: a
// name added here appears in both datasets.
const QStringList kColunasB = {"ID_ORDEM_COMPRA_GADO",
                               "SEQUENCIA",
                               "LOTE",
                               "ASSESSOR",
                               "PECUARISTA",
                               "PROPRIEDADE",
                               "CIDADE",
                               "UF",
                               "DATA_ABATE",
                               "HORA",
                               "ESPECIE",
                               "CLASSIFICACAO",
                               "TIPIFICACAO",
                               "QUALIDADE",
                               "PERCENTUAL_DESCONTO",
                               "PERC_DESCONTO_DESTINO",
                               "PERC_DESCONTO_QUALIDADE_DEST",
                               "QUANTIDADE",
                               "PESO_LIQUIDO",
                               "VALOR_UNITARIO",
                               "ID_IDADE",
                               "ARROBA",
                               "ARROBA_MEDIA",
                               "VALOR_TOTAL",
                               "VALOR_FUNRURAL",
                               "ADIANTAMENTO",
                               "USER",
                               "OBSERVACAO",
                               "VENCIMENTO",
                               "PESO_INICIAL",
                               "E_MAIL_COMPRADOR",
                               "E_MAIL_PECUARISTA",
                               "CIDADE_EMPRESA",
                               "NOME_FANTASIA_EMPRESA",
                               "UF_EMPRESA",
                               "ID_LOTE_ABATE",
                               "VALOR_FUNDESA",
                               "VALOR_FUNDEPEC_TMP",
                               "VALOR_FUNDEINFRA",
                               "VALOR_FUNDEPEC",
                               "TOTAL_ARROBA",
                               "MEDIA_VALOR_UNITARIO",
                               "VALOR_TOTAL_BRUTO",
                               "PRIMEIRA_LINHA_LOTE",
                               "FUNRURAL",
                               "VALOR_LIQUIDO",
                               "CODIGO_EMPRESA"};

// The contract dataset is filled by linhasB too, so it starts from the B columns, drops the two
// destination discounts and adds the price build-up columns. The work is done on a copy; kColunasB
// stays as it is.
QStringList colunasContrato() {
    QStringList c = kColunasB;
    c.removeAll(QStringLiteral("PERC_DESCONTO_DESTINO"));
    c.removeAll(QStringLiteral("PERC_DESCONTO_QUALIDADE_DEST"));
    c << QStringList{"FAIXA_PESAGEM",
                     "HABILITACAO",
                     "VALOR_BASE",
                     "VALOR_BONUS_DESCONTO",
                     "TIPO_VALOR",
                     "UNIDADE_BONUS_DESCONTO",
                     "ACRESCIMO_HABILITACAO",
                     "TP_ACRESCIMO_HABILITACAO",
                     "UNIDADE_ACRESCIMO_HABILITACAO",
                     "TIPO_DESCONTO_CLASSIFICACAO",
                     "UNIDADE_DESCONTO_CLASSIFICACAO",
                     "DESCONTO_CLASSIFICACAO",
                     "DESCONTO_TIPIFICACAO",
                     "UNIDADE_DESCONTO_TIPIFICACAO",
                     "VALOR_NEGOCIADO",
                     "VALOR_ACERTO",
                     "MEDIA_VALOR_BASE",
                     "MEDIA_VALOR_BONUS_DESCONTO",
                     "MEDIA_ACRESCIMO_HABILITACAO",
                     "MEDIA_VALOR_NEGOCIADO"};
    return c;
}

// Turns the current row of q into an item without moving the cursor. The two fund unit values stay
// variants so that null remains distinct from 0, while null rates, quantity and pauta become 0.
ItemNota item(Leitura& q) {
    ItemNota i;
    i.idAcerto = q.i("ID_ACERTO");
    // Exactly 1 marks a legal person; null and other values count as a natural person.
    i.pessoaJuridica = q.d("ACERTO_PESSOA_JURIDICA") == 1;
    i.quantidade = q.d("QUANTIDADE");
    i.pauta = q.d("PAUTA");
    i.pautaFundepec = q.v("VALOR_UNIT_PAUTA_FUNDEPEC");
    i.pautaFundeinfra = q.v("VALOR_UNIT_PAUTA_FUNDEINFRA");
    i.aliquotaFundepec = q.d("ALIQUOTA_FUNDEPEC");
    i.aliquotaFundeinfra = q.d("ALIQUOTA_FUNDEINFRA");
    return i;
}

} // namespace

// Queries only receive their name and statement here; none is opened. The B and contract variants
// share the same SQL but are separate objects, so both can be open at once with different keys.
DadosAcertoRelatorio::DadosAcertoRelatorio() {
    forms::setUpQuery(Q_Parametros, "Q_Parametros", sql::Parametros);
    forms::setUpQuery(Q_Parametro_Compra, "Q_Parametro_Compra", sql::ParametroCompra);
    forms::setUpQuery(Q_AcertoFormaPagamento, "Q_AcertoFormaPagamento", sql::AcertoFormaPagamento);
    forms::setUpQuery(Q_PesagemFeto, "Q_PesagemFeto", sql::PesagemFeto);
    forms::setUpQuery(Q_PesagemFetoContrato, "Q_PesagemFetoContrato", sql::PesagemFeto);
    forms::setUpQuery(Q_ContasBancariasEntidade, "Q_ContasBancariasEntidade", sql::ContasBancariasEntidade);
    forms::setUpQuery(Q_AcertoContasBancarias, "Q_AcertoContasBancarias", sql::AcertoContasBancarias);
    forms::setUpQuery(Q_ResumoQualidadeB, "Q_ResumoQualidadeB", sql::ResumoQualidade);
    forms::setUpQuery(Q_ResumoIdadeB, "Q_ResumoIdadeB", sql::ResumoIdade);
    forms::setUpQuery(Q_ResumoQualidadeContrato, "Q_ResumoQualidadeContrato", sql::ResumoQualidade);
    forms::setUpQuery(Q_ResumoIdadeContrato, "Q_ResumoIdadeContrato", sql::ResumoIdade);
    forms::setUpQuery(Q_NotasProdutor, "Q_NotasProdutor", sql::NotasProdutor);
    // Filling with no rows creates the three report datasets empty but open, so their columns can
    // be found by name before the first AbreDadosRelatorio.
    preenche(Q_RelatorioA, {}, kColunasA);
    preenche(Q_RelatorioB, {}, kColunasB);
    preenche(Q_RelatorioContrato, {}, colunasContrato());
}

QString DadosAcertoRelatorio::layoutAcerto() const {
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return {};
    // Trimmed because layout() compares whole strings: a padded "A " must still match "A". With
    // Q_Parametros closed or empty the result is an empty string, which layout() maps to Nenhum.
    return Q_Parametros.FieldByName(QStringLiteral("LAYOUT_ACERTO"))->AsString().trimmed();
}

LayoutAcerto DadosAcertoRelatorio::layout(bool possuiContrato) const {
    // A contract decides the layout whatever the parameter says, even when there is no parameter
    // row. Otherwise the comparison is exact: "C" prints with layout B, and a lower-case "a" gives
    // Nenhum.
    if (possuiContrato) return LayoutAcerto::Contrato;
    const QString l = layoutAcerto();
    if (l == QLatin1String("A")) return LayoutAcerto::A;
    if (l == QLatin1String("B") || l == QLatin1String("C")) return LayoutAcerto::B;
    return LayoutAcerto::Nenhum;
}

// The pointer refers to a member, so the caller must not delete it or use it after this object is
// gone. Nenhum has no dataset and gives null, which the caller has to check.
db::ClientDataset* DadosAcertoRelatorio::dataset(LayoutAcerto l) {
    switch (l) {
    case LayoutAcerto::A:
        return &Q_RelatorioA;
    case LayoutAcerto::B:
        return &Q_RelatorioB;
    case LayoutAcerto::Contrato:
        return &Q_RelatorioContrato;
    case LayoutAcerto::Nenhum:
        break;
    }
    return nullptr;
}

// Rebuilds d from scratch: closes it, derives the field definitions from the names and the row
// values, creates it, appends the rows and returns to the first one. Definitions have to be
// complete before CreateDataSet, which is why all the rows are scanned before one is written.
void DadosAcertoRelatorio::preenche(db::ClientDataset& d, const std::vector<QVariantMap>& linhas,
                                    const QStringList& colunas) {
    d.Close();
    d.ClearFieldDefs();
    QStringList todas = colunas;
    for (const QVariantMap& m : linhas)
        for (auto it = m.begin(); it != m.end(); ++it)
            if (!todas.contains(it.key(), Qt::CaseInsensitive)) todas << it.key();
    for (const QString& c : todas) {
        if (kDatas.contains(c)) {
            d.AddFieldDef(c, db::FieldType::DateTime);
            continue;
        }
        // Columns are numeric unless a row holds a string; one string among numbers makes the
        // whole column text. Without rows every column outside kDatas is therefore Float, also
        // those that hold text once the report is filled.
        db::FieldType tipo = db::FieldType::Float;
        int tamanho = 1;
        for (const QVariantMap& m : linhas) {
            const QVariant v = m.value(c);
            if (v.typeId() == QMetaType::QString) {
                tipo = db::FieldType::String;
                // The field is as wide as its longest text: "AB" and "ABCDE" give 5. The starting
                // value of 1 keeps the size from being zero when the texts are empty.
                tamanho = std::max<int>(tamanho, int(v.toString().size()));
            }
        }
        if (tipo == db::FieldType::Float && !linhas.empty() && linhas.front().value(c).isNull()) {
            // A column empty on the first row may still be text elsewhere; numbers otherwise.
            bool texto = false;
            for (const QVariantMap& m : linhas)
                texto = texto || m.value(c).typeId() == QMetaType::QString;
            if (texto) tipo = db::FieldType::String;
        }
        if (tipo == db::FieldType::String)
            d.AddFieldDef(c, tipo, std::max(tamanho, 1));
        else
            d.AddFieldDef(c, tipo);
    }
    d.CreateDataSet();
    for (const QVariantMap& m : linhas) {
        d.Append();
        for (auto it = m.begin(); it != m.end(); ++it) {
            db::Field* f = d.FieldByName(it.key());
            // Null values are skipped, so the field keeps the state Append gave it.
            if (it.value().isNull()) continue;
            if (kDatas.contains(it.key()))
                f->SetAsDateTime(core::DaysToDateTime(it.value().toDouble()));
            else
                f->SetValue(it.value());
        }
        d.Post();
    }
    // Leaves the dataset on the first row, since appending moved it to the last.
    d.First();
}

// Reads the order with its lots, prices, settlements and items into one structure, which linhasA
// and linhasB then compute from. layoutA selects the item statements and the source of the
// producer data. The two datasets are optional: when they are open their values are used instead
// of a new read.
Ordem DadosAcertoRelatorio::carregaOrdem(const ArgumentosAcerto& a, bool layoutA,
                                         const db::DataSet* parametros, const db::DataSet* parametroCompra) {
    Ordem o;
    o.id = qint64(a.ordem);
    o.graxaria = a.graxaria;
    o.informaAdto = a.informaAdto;
    o.adiantamento = a.adiantamento;
    o.reciboUnico = a.reciboUnico;
    o.aliquotaFunrural = a.aliquotaFunrural;
    const QVariant id = o.id;

    Leitura ordem(sql::Ordem, {{"ID_ORDEM_COMPRA_GADO", id}});
    // With no such order, only the id and the values copied from the arguments are set; there are
    // no lots, prices or settlements.
    if (ordem->IsEmpty()) return o;
    o.pesoMorto = ordem.d("PESO_MORTO") != 0;
    o.funruralLivre = ordem.d("FUNRURAL_LIVRE") == 1;
    o.participaProgramaBonus = int(ordem.d("PARTICIPA_PROGRAMA_BONUS"));
    o.unidade = ordem.s("UNIDADE");
    const QVariant empresa = ordem.v("CODIGO_EMPRESA");
    const QString uf = ordem.s("UF");
    // A name that was not loaded gives a null variant, so the conversions below yield 0 for a
    // missing parameter row.
    struct Valores {
        QVariantMap campos;
        QVariant operator()(const char* c) const { return campos.value(QString::fromLatin1(c)); }
    };
    // One row of parameters as names and values, from the dataset given or read here.
    auto linha = [](const db::DataSet* aberto, const QString& texto, const char* param, const QVariant& valor,
                    std::initializer_list<const char*> campos) {
        Valores v;
        // An open dataset is final even when it is empty: the result is then empty too, and the
        // statement is not run. Only a null or closed dataset leads to a read of its own.
        if (aberto && aberto->Active()) {
            if (!aberto->IsEmpty())
                for (const char* c : campos)
                    v.campos.insert(QString::fromLatin1(c),
                                    aberto->FieldByName(QString::fromLatin1(c))->Value());
            return v;
        }
        Leitura l(texto, {{param, valor}});
        if (!l.IsEmpty())
            for (const char* c : campos)
                v.campos.insert(QString::fromLatin1(c), l.v(c));
        return v;
    };
    const Valores p =
        linha(parametros, sql::Parametros, "ID_ORDEM_COMPRA_GADO", id,
              {"IMPRIME_INSS", "ALIQUOTA_FUNDEPEC", "ALIQUOTA_FUNDEINFRA", "IMPR_FRETE_COMISS_DESPESA_GTA"});
    o.imprimeInss = p("IMPRIME_INSS").toInt();
    o.aliquotaFundepec = p("ALIQUOTA_FUNDEPEC").toDouble();
    o.aliquotaFundeinfra = p("ALIQUOTA_FUNDEINFRA").toDouble();
    // Commission, freight and GTA are read only when the parameter is 1; otherwise they keep the
    // initial values of Ordem.
    if (p("IMPR_FRETE_COMISS_DESPESA_GTA").toDouble() == 1) {
        o.comissao = Leitura(sql::Comissao, {{"ID_ORDEM_COMPRA_GADO", id}}).d("VALOR_COMISSAO");
        o.frete = Leitura(sql::Frete, {{"ID_ORDEM_COMPRA_GADO", id}}).d("VALOR_FRETE");
        o.gta = Leitura(sql::Gta, {{"ID_ORDEM_COMPRA_GADO", id}}).d("VALOR_GTA");
    }
    o.programaBonus = linha(parametroCompra, sql::ParametroCompra, "CODIGO_EMPRESA", empresa,
                            {"PROGRAMA_BONUS"})("PROGRAMA_BONUS")
                          .toInt();
    o.descontoTfsa = Leitura(sql::DescontoTfsa, {{"ID_ORDEM_COMPRA_GADO", id}}).d("DESCONTO_TFSA");

    // This reading stays alive to the end of the method, because layout A returns to its first row
    // for the producer's name. It is the one statement here that receives the lot filter.
    Leitura lotes(sql::Lotes, {{"ID_ORDEM_COMPRA_GADO", id}, {"FILTRA_LOTE_ABATE", a.filtraLote}});
    for (lotes->First(); !lotes->Eof(); lotes->Next()) {
        Lote l;
        l.id = lotes.i("ID_LOTE_ABATE");
        l.numero = lotes.v("NUMERO_LOTE");
        l.sequencia = lotes.v("SEQUENCIA");
        l.dataInicio = lotes.dia("DATA_INICIO");
        l.observacoes = lotes.s("OBSERVACOES_ACERTO");
        // Null becomes 0, whereas the number, sequence and received heads keep null as null.
        l.habilitadoUe = int(lotes.d("HABILITADO_UE"));
        l.cabecasRecebidas = lotes.v("CABECAS_RECEBIDAS");
        o.lotes.push_back(l);
    }
    {
        // Bonus rows are matched to the lots by id. A row of a lot that the filter left out is
        // ignored, and a lot without a row keeps its initial percentages.
        Leitura bonus(sql::Bonus, {{"ID_ORDEM_COMPRA_GADO", id}});
        for (bonus->First(); !bonus->Eof(); bonus->Next())
            for (Lote& l : o.lotes)
                if (l.id == bonus.i("ID_LOTE_ABATE")) {
                    l.percFidelidade = bonus.v("BONUS_FIDELIDADE");
                    l.percUe = bonus.v("BONUS_UE");
                    l.percQualidade = bonus.v("BONUS_QUALIDADE");
                }
    }
    // Bound to the order and its state but not to the lot filter, so prices may belong to lots
    // absent from o.lotes; idLote is what ties them together.
    Leitura precos(sql::Precos, {{"ID_ORDEM_COMPRA_GADO", id}, {"UF", uf}});
    for (precos->First(); !precos->Eof(); precos->Next()) {
        Preco p;
        p.idLote = precos.i("ID_LOTE_ABATE");
        p.tipoPeso = precos.s("TIPO_PESO");
        p.quantidade = precos.d("QUANTIDADE");
        p.peso = precos.d("PESO");
        p.pesoLiquido = precos.d("PESO_LIQUIDO");
        p.valorUnitario = precos.d("VALOR_UNITARIO");
        p.graxaria = precos.v("GRAXARIA");
        p.classificacao = precos.s("CLASSIFICACAO");
        p.especie = precos.s("ESPECIE");
        p.tipificacao = precos.s("TIPIFICACAO");
        p.sigla = precos.s("SIGLA");
        p.qualidade = precos.s("QUALIDADE");
        p.idade = precos.s("IDADE");
        // Built from two texts: 15 and 18 give "15 até 18". s() drops the decimal part of whole
        // numbers, so "15.0" does not appear.
        p.desdeAte = precos.s("PESO_INICIAL") + QStringLiteral(" até ") + precos.s("PESO_FINAL");
        p.descontoTipificacao = precos.v("DESCONTO_TIPIFICACAO");
        p.desconto = precos.v("DESCONTO");
        p.pauta = precos.d("PAUTA");
        p.especiePauta = precos.s("ESPECIE_PAUTA");
        p.pesoInicial = precos.d("PESO_INICIAL");
        // The names cross here: the weight range discount goes to percentualDesconto, while the
        // column PERCENTUAL_DESCONTO feeds the classification discount on the next line.
        p.percentualDesconto = precos.v("PERC_DESCONTO_FPESO");
        p.percentualDescontoClassificacao = precos.v("PERCENTUAL_DESCONTO");
        p.percDescontoDestino = precos.v("PERC_DESCONTO_DESTINO");
        p.percDescontoQualidadeDest = precos.v("PERC_DESCONTO_QUALIDADE_DEST");
        p.linhaAbate = precos.s("LINHA_ABATE");
        // The range takes the classification text read above; it has no column of its own.
        p.faixa = p.classificacao;
        p.habilitacao = precos.s("HABILITACAO");
        p.tipoDescontoClassificacao = precos.s("TIPO_DESCONTO");
        p.valorBonusDesconto = precos.v("VALOR_BONUS_DESCONTO");
        p.tipoValor = precos.s("TIPO_VALOR");
        p.acrescimoHabilitacao = precos.v("ACRESCIMO_HABILITACAO");
        p.tpAcrescimoHabilitacao = precos.s("TP_ACRESCIMO_HABILITACAO");
        o.precos.push_back(p);
    }
    Leitura acertos(sql::Acertos, {{"ID_ORDEM_COMPRA_GADO", id}});
    for (acertos->First(); !acertos->Eof(); acertos->Next()) {
        Acerto s;
        s.id = acertos.i("ID_ACERTO");
        // A null CANCELADO reads as 0, so a settlement counts as live unless the column holds
        // another number.
        s.vivo = acertos.d("CANCELADO") == 0;
        s.valorFunrural = acertos.d("VALOR_FUNRURAL");
        s.aliquotaFunrural = acertos.d("ALIQUOTA_FUNRURAL");
        s.despesas = acertos.d("VALOR_DESPESAS");
        s.adiantamento = acertos.d("VALOR_ADIANTAMENTO");
        // Kept as a variant so that a missing value per head stays distinct from zero; the amounts
        // around it turn null into 0.
        s.fundesaCabeca = acertos.v("VALOR_FUNDESA_CABECA");
        s.irrf = acertos.d("VALOR_IRRF");
        s.csll = acertos.d("VALOR_CSLL");
        o.acertos.push_back(s);
    }
    {
        // Must come after the settlements are loaded, since each pair of settlement and lot is
        // attached to one already in the list. One lot may be attached to several settlements,
        // which is the case AbreDadosRelatorio checks for through lotesEmVariosAcertos.
        Leitura al(sql::AcertoLotes, {{"ID_ORDEM_COMPRA_GADO", id}});
        for (al->First(); !al->Eof(); al->Next())
            for (Acerto& s : o.acertos)
                if (s.id == al.i("ID_ACERTO")) s.lotes.push_back(al.i("ID_LOTE_ABATE"));
    }
    // Layout A keeps the items of natural and legal persons apart, in itensA and itensListados.
    // The other layouts take a single statement and put every item in itensListados, leaving
    // itensA empty.
    if (layoutA) {
        Leitura f(sql::ItensAcertoFisica, {{"ID_ORDEM_COMPRA_GADO", id}, {"UF", uf}});
        for (f->First(); !f->Eof(); f->Next())
            o.itensA.push_back(item(f));
        Leitura j(sql::ItensAcertoJuridica, {{"ID_ORDEM_COMPRA_GADO", id}, {"UF", uf}});
        for (j->First(); !j->Eof(); j->Next())
            o.itensListados.push_back(item(j));
    } else {
        Leitura b(sql::ItensAcertoB, {{"ID_ORDEM_COMPRA_GADO", id}, {"UF", uf}});
        for (b->First(); !b->Eof(); b->Next())
            o.itensListados.push_back(item(b));
    }

    // Columns the same on every row.
    QVariantMap& c = o.cabecalho;
    for (const char* campo : {"ASSESSOR", "DESCRICAO_MOEDA", "CIFRA", "E_MAIL_COMPRADOR", "CIDADE_EMPRESA",
                              "NOME_FANTASIA_EMPRESA", "UF_EMPRESA", "PROPRIEDADE", "CIDADE", "UF", "HORA",
                              "VALOR_BASE_MACHO", "PERCENTUAL_ACRESCIMO_FUNRURAL", "AJUSTE_MACHO_PRAZO",
                              "TIPO_AJUSTE_MACHO_PRAZO", "CODIGO_EMPRESA", "ID_PECUARISTA"})
        c.insert(QString::fromLatin1(campo), ordem.v(campo));
    // The column USUARIO is stored under USER, the name the B and contract datasets use.
    c.insert(QStringLiteral("USER"), ordem.v("USUARIO"));
    c.insert(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id);
    for (const char* data : {"DATA_ABATE", "VENCIMENTO"})
        c.insert(QString::fromLatin1(data), ordem.dia(data));
    QStringList emails;
    // The owner's address comes first when it is not blank, so it is the last to be lost to the
    // length limit below.
    const QString proprio = ordem.s("E_MAIL_PROPRIETARIO").trimmed();
    if (!proprio.isEmpty()) emails << proprio;
    {
        Leitura pe(sql::EmailsPecuarista, {{"ID_ENTIDADE", ordem.v("ID_PECUARISTA")}});
        for (pe->First(); !pe->Eof(); pe->Next())
            emails << pe.s("E_MAIL");
    }
    c.insert(QStringLiteral("E_MAIL_PECUARISTA"),
             emails.join(QLatin1Char(',')).left(200).replace(QLatin1Char(','), QLatin1Char(';')));

    if (layoutA) {
        // Producer, property and remarks: those of the smallest listed lot.
        QString pecuarista, propriedade = ordem.s("PROPRIEDADE"), cidade = ordem.s("CIDADE"),
                            nomeUf = ordem.s("NOMEUF");
        QStringList observacoes;
        if (!o.lotes.empty()) {
            const qint64 menor = o.lotes.front().id;
            // The loop over the lots left the cursor past the end, where each value reads as null;
            // going back to the first row brings it in line with o.lotes.front().
            lotes->First();
            pecuarista = lotes.s("PECUARISTA_LOTE");
            Leitura prop(sql::PropriedadeLote, {{"ID_LOTE_ABATE", menor}});
            // Without a property row for the lot, the property, city and state name of the order
            // stay in place.
            if (!prop->IsEmpty()) {
                propriedade = prop.s("PROPRIEDADE_RURAL");
                cidade = prop.s("CIDADE");
                nomeUf = prop.s("NOMEUF");
            }
            // Remarks are trimmed, blank ones dropped and repeated ones printed once, in lot
            // order: "x", " x " and "y" give "x / y".
            for (const Lote& l : o.lotes)
                if (!l.observacoes.trimmed().isEmpty() && !observacoes.contains(l.observacoes.trimmed()))
                    observacoes << l.observacoes.trimmed();
        }
        // Fallback when the lot names no producer: the adviser if the order has no producer id,
        // otherwise the producer's name, and the owner's name when that is blank.
        if (pecuarista.trimmed().isEmpty()) {
            if (ordem.v("ID_PECUARISTA").isNull())
                pecuarista = ordem.s("ASSESSOR");
            else if (!ordem.s("NOME_PECUARISTA").trimmed().isEmpty())
                pecuarista = ordem.s("NOME_PECUARISTA");
            else
                pecuarista = ordem.s("NOME_PROPRIETARIO");
        }
        c.insert(QStringLiteral("PECUARISTA"), pecuarista);
        c.insert(QStringLiteral("PROPRIEDADE_RURAL"), propriedade);
        c.insert(QStringLiteral("CIDADE"), cidade);
        c.insert(QStringLiteral("NOMEUF"), nomeUf);
        c.insert(QStringLiteral("OBSERVACOES_ACERTO"), observacoes.join(QStringLiteral(" / ")));
    } else {
        // The other layouts take the owner's name for the whole order and keep the remarks per
        // lot, in Lote::observacoes.
        c.insert(QStringLiteral("PECUARISTA"), ordem.s("NOME_PROPRIETARIO"));
    }
    return o;
}

LayoutAcerto DadosAcertoRelatorio::AbreDadosRelatorio(const ArgumentosAcerto& a) {
    // The account queries are only closed here, so rows of a previous order do not stay open under
    // the new one.
    Q_ContasBancariasEntidade.Close();
    Q_AcertoContasBancarias.Close();
    // The sequence matters: the company code that selects Q_Parametro_Compra comes from
    // Q_Parametros, and layout() reads Q_Parametros as well. Without a parameter row the company
    // is bound as null.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(a.ordem);
    Q_Parametros.Open();
    Q_Parametro_Compra.Close();
    Q_Parametro_Compra.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Q_Parametros.IsEmpty()
                      ? QVariant()
                      : Q_Parametros.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Parametro_Compra.Open();

    const LayoutAcerto l = layout(a.possuiContrato);
    // Leaves early with both parameter queries open and the report datasets untouched, so they may
    // still hold the rows of an earlier call. The caller has to test the returned layout before
    // using them.
    if (l == LayoutAcerto::Nenhum) return l;
    ArgumentosAcerto efetivos = a;
    // With parameter "C" the lot filter is set to 0, also when a contract chose the layout. The
    // change is made on a copy, so the caller's arguments stay as given.
    if (l != LayoutAcerto::A && layoutAcerto() == QLatin1String("C")) efetivos.filtraLote = 0;
    // Both queries were opened above for this order, so carregaOrdem takes its parameters from
    // them instead of reading them again.
    const Ordem o = carregaOrdem(efetivos, l == LayoutAcerto::A, &Q_Parametros, &Q_Parametro_Compra);
    // Checked before a report dataset is refilled. The message lists each entry on a line of its
    // own, and Abort ends the operation after it.
    const QStringList duplicados = lotesEmVariosAcertos(o);
    if (!duplicados.isEmpty()) {
        ui::dialogs().MessageDlg(
            QStringLiteral("Lote em mais de um acerto ativo (lote: acertos):\r%1\rCancele os acertos a mais"
                           " antes de emitir o relatório de acerto.")
                .arg(duplicados.join(QStringLiteral("\r"))),
            ui::MsgDlgType::Error, ui::MsgDlgButtons::Ok);
        ui::Abort();
    }
    if (l == LayoutAcerto::A) {
        preenche(Q_RelatorioA, linhasA(o), kColunasA);
        // Payment terms are opened for layout A only, with the same order and lot filter as the
        // rows. The original filter can be used because the reset for "C" never applies to layout
        // A.
        Q_AcertoFormaPagamento.Close();
        Q_AcertoFormaPagamento.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(a.ordem);
        Q_AcertoFormaPagamento.ParamByName(QStringLiteral("FILTRA_LOTE_ABATE")).SetAsInteger(a.filtraLote);
        Q_AcertoFormaPagamento.Open();
    } else if (l == LayoutAcerto::B) {
        // The flag tells linhasB whether to produce contract rows, and the column list must agree
        // with it: kColunasB with false, colunasContrato() with true.
        preenche(Q_RelatorioB, linhasB(o, false), kColunasB);
    } else {
        preenche(Q_RelatorioContrato, linhasB(o, true), colunasContrato());
    }
    return l;
}

void DadosAcertoRelatorio::AbreQualidadeIdade(bool contrato, const QVariant& ordem,
                                              const QVariant& sequencia) {
    // Opens only the quality summary; the age summary is opened by AbreIdade with the same keys.
    // The contract flag picks the query object, not a different statement.
    db::Query& q = contrato ? Q_ResumoQualidadeContrato : Q_ResumoQualidadeB;
    q.Close();
    q.ParamByName(QStringLiteral("ordem_compra")).SetValue(ordem);
    // A null sequence is bound as 0 instead of null. AbreIdade does the same, so both summaries
    // receive equal keys.
    q.ParamByName(QStringLiteral("sequencia")).SetValue(sequencia.isNull() ? QVariant(0) : sequencia);
    q.Open();
}

void DadosAcertoRelatorio::AbreIdade(bool contrato, const QVariant& ordem, const QVariant& sequencia) {
    db::Query& q = contrato ? Q_ResumoIdadeContrato : Q_ResumoIdadeB;
    q.Close();
    q.ParamByName(QStringLiteral("ordem_compra")).SetValue(ordem);
    q.ParamByName(QStringLiteral("sequencia")).SetValue(sequencia.isNull() ? QVariant(0) : sequencia);
    q.Open();
}

void DadosAcertoRelatorio::AbrePesagemFeto(bool contrato, const QVariant& idLote) {
    db::Query& q = contrato ? Q_PesagemFetoContrato : Q_PesagemFeto;
    // Closed first so that the new lot id takes effect when the query opens again. The id is bound
    // as given, with no substitute for null.
    q.Close();
    q.ParamByName(QStringLiteral("id_lote_abate")).SetValue(idLote);
    q.Open();
}

// Returns three texts in a fixed order that callers rely on by position: the received notes, the
// sum of the notes formatted by numeroBanco, and the text complementoDevolucao derives from the
// settlement value and that sum. The query stays open afterwards and is closed at the next call.
QStringList DadosAcertoRelatorio::NotasProdutor(double ordem, double valorAcerto) {
    Q_NotasProdutor.Close();
    Q_NotasProdutor.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordem);
    Q_NotasProdutor.Open();
    const double soma = Q_NotasProdutor.FieldByName(QStringLiteral("SOMA"))->AsFloat();
    return {Q_NotasProdutor.FieldByName(QStringLiteral("NOTAS_RECEBIDAS"))->AsString(), numeroBanco(soma),
            complementoDevolucao(valorAcerto, soma)};
}

} // namespace erp::lots_settlement
