/*
 * Lays report bands out on a grid of character cells and turns finished pages into text.
 * MontadorRelatorio keeps one open Pagina. Each band calls garante with its height, which opens a
 * page with its header when none is open. When the band does not fit above the footer rule,
 * garante closes the page, adding the footer and handing it to the DestinoPaginas, and opens
 * another. juntas runs bands in a measuring mode where an overflow is only noted, then restores
 * the state and runs them again after a break. TextoPagina renders a page's items as lines of
 * characters, and RenderizadorTexto writes them to a device.
 */
#include "app/ugPaginas.h"

#include <QIODevice>

#include <algorithm>
#include <stdexcept>

namespace gdvorn {

namespace {

// The same bit values as Qt::AlignLeft, Qt::AlignRight and Qt::AlignHCenter.
constexpr int kAlignLeft = 0x1, kAlignRight = 0x2, kAlignHCenter = 0x4;
constexpr int kPrimeiraLinhaCorpo = 4;
constexpr int kLinhaRegraRodape = LinhasPagina - 2;
constexpr int kLinhaRodape = LinhasPagina - 1;

} // namespace

QRectF ItemPagina::retanguloMm(const QSizeF &papelMm) const
{
    // The cells fill whatever paper is given, inside the margins. On A4 that is (210-24)/100 =
    // 1.86 mm per column and (297-24)/60 = 4.55 mm per line.
    const double celula = (papelMm.width() - 2 * MargemMm) / ColunasPagina;
    const double linhaMm = (papelMm.height() - 2 * MargemMm) / LinhasPagina;
    return QRectF(MargemMm + coluna * celula, MargemMm + linha * linhaMm, largura * celula, altura * linhaMm);
}

QStringList QuebraTexto(const QString &texto, int largura)
{
    QStringList linhas;
    // A width of at least 1 makes every pass of the loop shorten `resto`.
    largura = std::max(1, largura);
    QString resto = texto;
    while (resto.size() > largura) {
        // Looks for the last blank at or before index `largura`. For "abc def" at width 5 the
        // blank is at 3, giving "abc" and then "def". With no blank, or one only at index 0, the
        // text is cut hard: "abcdefgh" at width 3 gives "abc", "def", "gh".
        int corte = resto.lastIndexOf(QLatin1Char(' '), largura);
        if (corte <= 0)
            corte = largura;
        linhas << resto.left(corte).trimmed();
        resto = resto.mid(corte).trimmed();
    }
    linhas << resto;
    return linhas;
}

MontadorRelatorio::MontadorRelatorio(DestinoPaginas &destino, const QString &titulo, const QString &anoBase,
                                     const QString &versao)
    : m_destino(destino), m_titulo(titulo), m_ano(anoBase), m_versao(versao)
{
}

// Counts the lines above the footer rule; at the first body line that is 58-4 = 54.
int MontadorRelatorio::linhasLivres() const { return kLinhaRegraRodape - m_linha; }

void MontadorRelatorio::texto(int linha, int coluna, int largura, const QString &t, int alinhamento, bool negrito,
                              double fonte)
{
    ItemPagina i;
    i.tipo = ItemPagina::Texto;
    i.linha = linha;
    i.coluna = coluna;
    i.largura = largura;
    i.texto = t;
    i.alinhamento = alinhamento;
    i.negrito = negrito;
    i.tamanhoFonte = fonte;
    m_pagina.itens << i;
}

void MontadorRelatorio::regua(int linha)
{
    ItemPagina i;
    i.tipo = ItemPagina::Linha;
    i.linha = linha;
    i.largura = ColunasPagina;
    m_pagina.itens << i;
}

// The number is raised here, so the first page is 1. juntas restores the number when it takes a
// page back.
void MontadorRelatorio::iniciaPagina()
{
    m_pagina.itens.clear();
    ++m_pagina.numero;
    m_aberta = true;
    m_vazia = true;
    texto(0, 0, ColunasPagina, m_titulo, kAlignHCenter, true, 12.0);
    if (!m_subtitulo.isEmpty())
        texto(1, 0, ColunasPagina, m_subtitulo, kAlignHCenter, false);
    texto(2, 0, ColunasPagina / 2, QStringLiteral("Ano-Base: ") + m_ano, kAlignLeft, false);
    if (!m_versao.isEmpty())
        texto(2, ColunasPagina / 2, ColunasPagina / 2, QStringLiteral("Versão: ") + m_versao, kAlignRight, false);
    regua(3);
    m_linha = kPrimeiraLinhaCorpo;
    // Column titles of a running list take two lines, which moves the first body line to 6.
    if (!m_colunas.isEmpty())
        imprimeTitulosColunas();
}

void MontadorRelatorio::fechaPagina()
{
    if (!m_aberta)
        return;
    // While measuring, a page that would end is only noted, so nothing reaches the destination
    // until juntas decides.
    if (m_medindo) {
        m_excedeu = true;
        return;
    }
    regua(kLinhaRegraRodape);
    texto(kLinhaRodape, 0, ColunasPagina, QStringLiteral("Página ") + QString::number(m_pagina.numero),
          kAlignRight, false);
    m_aberta = false;
    // Handed over with its footer. m_aberta is already false, so the next band opens a new page.
    m_destino.pagina(m_pagina);
}

void MontadorRelatorio::garante(int linhas)
{
    if (!m_aberta)
        iniciaPagina();
    // A band taller than a whole page is cut by the page rather than looping for ever.
    if (linhas > linhasLivres() && !m_vazia) {
        if (m_medindo) {
            m_excedeu = true; // laid out past the foot, to be taken back
        } else {
            fechaPagina();
            iniciaPagina();
        }
    }
    m_vazia = false;
}

void MontadorRelatorio::juntas(const std::function<void()> &bandas)
{
    if (m_medindo) { // within bands kept together already
        bandas();
        return;
    }
    // Tried where they stand; when they needed another page, taken back and laid out again after a break.
    const bool aberta = m_aberta, vazia = m_vazia;
    const int linha = m_linha, numero = m_pagina.numero;
    const qsizetype itens = m_pagina.itens.size();
    const QList<Coluna> colunas = m_colunas;
    m_medindo = true;
    m_excedeu = false;
    // Clears the measuring flag even when `bandas` throws.
    struct Medicao {
        bool &medindo;
        ~Medicao() { medindo = false; }
    } medicao{m_medindo};
    bandas();
    m_medindo = false;
    // The bands fitted, so the try is kept as it was laid out.
    if (!m_excedeu)
        return;
    m_aberta = aberta;
    m_vazia = vazia;
    m_linha = linha;
    m_pagina.numero = numero;
    // Restored so the page started for the rerun repeats the titles of the list that ran before
    // the bands.
    m_colunas = colunas;
    if (aberta) {
        // Drops the items the try added past the foot. A page that held bands is then finished; a
        // page holding only its header stays open for the rerun.
        m_pagina.itens.resize(itens);
        if (!vazia)
            fechaPagina();
    }
    bandas();
}

void MontadorRelatorio::imprimeTitulosColunas()
{
    // Each column is followed by one blank cell: with widths 10 and 20, the titles start at
    // columns 0 and 11.
    int coluna = 0;
    for (const Coluna &c : std::as_const(m_colunas)) {
        texto(m_linha, coluna, c.largura, c.titulo, c.alinhamento, true);
        coluna += c.largura + 1;
    }
    ++m_linha;
    regua(m_linha);
    ++m_linha;
}

void MontadorRelatorio::grupo(const QString &t, bool nova)
{
    // Cleared first, so a page that this group opens repeats no earlier list titles.
    m_colunas.clear();
    if (nova && m_aberta && !m_vazia) {
        fechaPagina();
    }
    // The blank line above is dropped at the top of a page, where the header's rule already sets it apart.
    garante(m_aberta && !m_vazia ? 4 : 3);
    // After a break, or on a fresh page, m_linha is the first body line, so no blank line is
    // added.
    if (m_linha > kPrimeiraLinhaCorpo)
        ++m_linha;
    texto(m_linha, 0, ColunasPagina, t, kAlignLeft, true, 10.0);
    ++m_linha;
    regua(m_linha);
    ++m_linha;
}

void MontadorRelatorio::colunas(const QList<Coluna> &cs)
{
    // Set after the room is made: a page opened here would print the titles once of its own.
    m_colunas.clear();
    // Room for the title line, the rule and one row.
    garante(3);
    m_colunas = cs;
    imprimeTitulosColunas();
}

void MontadorRelatorio::semColunas() { m_colunas.clear(); }

void MontadorRelatorio::linha(const QStringList &valores)
{
    QList<QStringList> celulas;
    int altura = 1;
    for (int i = 0; i < m_colunas.size(); ++i) {
        // A missing value gives an empty cell, and values beyond the last column are ignored.
        celulas << QuebraTexto(valores.value(i), m_colunas.at(i).largura);
        altura = std::max(altura, int(celulas.last().size()));
    }
    // All cells are wrapped before any text is placed, so the room checked is the tallest cell's
    // height.
    garante(altura);
    int coluna = 0;
    for (int i = 0; i < m_colunas.size(); ++i) {
        const Coluna &c = m_colunas.at(i);
        for (int k = 0; k < celulas.at(i).size(); ++k)
            texto(m_linha + k, coluna, c.largura, celulas.at(i).at(k), c.alinhamento, false);
        coluna += c.largura + 1;
    }
    m_linha += altura;
}

void MontadorRelatorio::texto(const QString &t, bool negrito)
{
    const QStringList linhas = QuebraTexto(t, ColunasPagina);
    garante(int(linhas.size()));
    for (const QString &l : linhas)
        texto(m_linha++, 0, ColunasPagina, l, kAlignLeft, negrito);
}

void MontadorRelatorio::campos(const QList<QPair<QString, QString>> &pares, int porLinha)
{
    porLinha = std::max(1, porLinha);
    // With two pairs to a line, each pair gets 50 columns and wraps at 49, which leaves one blank
    // cell between pairs.
    const int largura = ColunasPagina / porLinha;
    for (int inicio = 0; inicio < pares.size(); inicio += porLinha) {
        QList<QStringList> celulas;
        int altura = 1;
        for (int k = inicio; k < std::min(int(pares.size()), inicio + porLinha); ++k) {
            const auto &par = pares.at(k);
            celulas << QuebraTexto(par.first + QStringLiteral(": ") + par.second, largura - 1);
            altura = std::max(altura, int(celulas.last().size()));
        }
        garante(altura);
        for (int k = 0; k < celulas.size(); ++k)
            for (int l = 0; l < celulas.at(k).size(); ++l)
                texto(m_linha + l, k * largura, largura - 1, celulas.at(k).at(l), kAlignLeft, false);
        m_linha += altura;
    }
}

void MontadorRelatorio::total(const QString &rotulo, const QString &valor)
{
    // Room for the rule and the caption line under it.
    garante(2);
    regua(m_linha);
    ++m_linha;
    // The caption takes the first 80 columns and the value is right-aligned in the last 20.
    texto(m_linha, 0, ColunasPagina - 20, rotulo, kAlignLeft, true);
    texto(m_linha, ColunasPagina - 20, 20, valor, kAlignRight, true);
    ++m_linha;
}

void MontadorRelatorio::separador()
{
    garante(1);
    regua(m_linha);
    ++m_linha;
}

void MontadorRelatorio::linhaEmBranco()
{
    // No blank line at the top of a page or at the foot; a skipped blank line is not carried to
    // the next page.
    if (m_aberta && m_linha < kLinhaRegraRodape && !m_vazia)
        ++m_linha;
}

void MontadorRelatorio::novaPagina()
{
    // A page that holds nothing is not finished, so two calls in a row give a single break.
    if (m_aberta && !m_vazia)
        fechaPagina();
}

void MontadorRelatorio::termina()
{
    // A report that never had a page still gets one with its header and footer. A report whose
    // last page was already finished gets nothing more, because fechaPagina returns at once.
    if (!m_aberta && m_pagina.numero == 0)
        iniciaPagina(); // an empty report still has its page
    fechaPagina();
}

QString TextoPagina(const Pagina &p)
{
    QStringList linhas(LinhasPagina);
    auto poe = [&](int linha, int coluna, const QString &t) {
        if (linha < 0 || linha >= LinhasPagina)
            return;
        QString &l = linhas[linha];
        // Padded with blanks up to the item's end. replace overwrites cells, so a later item
        // covers an earlier one on the same cells.
        if (l.size() < coluna + t.size())
            l = l.leftJustified(coluna + int(t.size()), QLatin1Char(' '));
        l.replace(coluna, t.size(), t);
    };
    for (const ItemPagina &i : p.itens) {
        if (i.tipo == ItemPagina::Linha) {
            // A rule is `largura` dashes; Caixa items match neither branch and print nothing.
            poe(i.linha, i.coluna, QString(i.largura, QLatin1Char('-')));
        } else if (i.tipo == ItemPagina::Texto) {
            // Cut to the box width before aligning. A 10-character centred text in a 100-column
            // box starts 45 columns in.
            const QString t = i.texto.left(i.largura);
            int coluna = i.coluna;
            if (i.alinhamento & kAlignRight)
                coluna += i.largura - int(t.size());
            else if (i.alinhamento & kAlignHCenter)
                coluna += (i.largura - int(t.size())) / 2;
            poe(i.linha, coluna, t);
        }
    }
    for (QString &l : linhas) {
        while (!l.isEmpty() && l.back() == QLatin1Char(' '))
            l.chop(1);
    }
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // Every page ends with "\n", including one left with no lines.
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void RenderizadorTexto::pagina(const Pagina &p)
{
    QString t = TextoPagina(p);
    // The form feed goes before every page but the first, so the output neither starts nor ends
    // with one.
    if (m_paginas > 0)
        t.prepend(QLatin1Char('\f'));
    ++m_paginas;
    const QByteArray bytes = t.toUtf8();
    // A short write throws, and the device's error text is added to the message.
    if (m_saida->write(bytes) != bytes.size())
        throw std::runtime_error(("Falha ao gravar o relatório: " + m_saida->errorString()).toStdString());
}

} // namespace gdvorn
