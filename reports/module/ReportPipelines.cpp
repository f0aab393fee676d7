// The module's one list of its pipelines, and their field handlers: each pipeline declares its
// fields in a fixed order and its handler answers a field by that position.
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "PraxorParameter.h"
#include "QtText.h"
#include "ReportDataModul.h"

namespace {

// Numbering starts at 1 while handler positions start at 0: with a count of 6, "SubLastpunkte_F1"
// is position 0 and "SubLastpunkte_F6" is position 5.
QStringList Numbered(const QString& prefix, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << prefix + QString::number(i);
    return names;
}

// Declared fields of every pipeline, in order.
QStringList FieldsOf(const QString& pipe) {
    // A name's place in its list becomes the case number in FieldValue, so reordering names here
    // changes which value each one gets. For example, "ppFieldSchraube" stands at position 4,
    // which the handler answers from s2.
    if (pipe == "ppJITPipeStueckliste")
        return {"ppFieldMatpos",  "ppFieldAnzahl",   "ppFieldSchiene",
                "ppFieldAnzahl2", "ppFieldSchraube", "ppFieldPosition"};
    if (pipe == "ppJITPipeEingabedaten" || pipe == "ppJITPipeBracketEingabeSchrauben")
        return {"ppFieldEingabe1", "ppFieldEingabe2"};
    if (pipe == "ppJITPipeGesamterg") return {"ppFieldGesamterg1"};
    if (pipe == "ppJITPipeBelastungen") return {"ppFieldBelastung1", "ppFieldBelastung2"};
    if (pipe == "ppJITPipeHinweise") return {"ppFieldHinweis"};
    if (pipe == "ppJITPipeBracketEingabe") return Numbered("SubBracketEingabe_F", 3);
    if (pipe == "ppJITPipeBracketEinwirkung") return Numbered("SubBracketEinwirkung_F", 3);
    if (pipe == "ppJITPipelineBracketLasten") return Numbered("SubBracketLastpunkte_F", 6);
    if (pipe == "ppJITPipelineBracketSeismicLasten") return Numbered("SubBracketSeismicLasten_F", 6);
    if (pipe == "ppJITPipelineBracketLastenTotal" || pipe == "ppJITPipelineLastenTotal")
        return Numbered("SubLastenTotal_F", 6);
    if (pipe == "ppJITPipelineSeismicLasten") return Numbered("SubSeismicLasten_F", 6);
    if (pipe == "ppJITPipeLasten") return Numbered("SubLastpunkte_F", 6);
    if (pipe == "ppJITPipeAnkerlasten") return Numbered("SubNAnkerlasten_F", 6);
    // "ID" and "Master" are also the names BindPipelines passes to SetMaster, so renaming them
    // here means renaming them there.
    if (pipe == "ppJITPipeNachweis1") return {"ID", "Text"};
    if (pipe == "ppJITPipeNachweis2") return {"Master", "ID", "Text"};
    if (pipe == "ppJITPipeNachweis3") return {"Master", "ID", "Text", "IsOK"};
    if (pipe == "ppJITPipeNachweis4") return {"Master", "Formel1", "Formel2", "RTFFormel1", "RTFFormel2"};
    if (pipe == "ppJITPipeNachweisKurz1") return {"ID", "Text", "Auslastung"};
    if (pipe == "ppJITPipeNachweisKurz2")
        return {"Master", "ID", "Text", "Auslastung", "Formel", "RTFFormel"};
    // An unknown pipeline has no fields, so every lookup in this list gives -1.
    return {};
}

// Null for a negative record or one past the end, so callers test the pointer instead of the
// range. The pointer refers into the array itself and must not be kept across a change of that
// array.
const TPipeRecord* Row(const TPipeArray& arr, int record) {
    return record >= 0 && record < static_cast<int>(arr.size()) ? &arr[static_cast<size_t>(record)] : nullptr;
}

// The same range rule for the rows of the short verification, whose record type also carries a
// numeric Value.
const TPipeRecordKurzNachweis* Row(const TPipeArrayKurzNachweis& arr, int record) {
    return record >= 0 && record < static_cast<int>(arr.size()) ? &arr[static_cast<size_t>(record)] : nullptr;
}

// s1 .. s5 of a text row, "" beyond the end or for an undeclared field.
QVariant TextField(const TPipeArray& arr, int record, int index) {
    const TPipeRecord* r = Row(arr, record);
    if (!r) return QString();
    // An undeclared field arrives as -1 and takes the default branch, as does a position past the
    // five texts.
    switch (index) {
        case 0:
            return Q(r->s1);
        case 1:
            return Q(r->s2);
        case 2:
            return Q(r->s3);
        case 3:
            return Q(r->s4);
        case 4:
            return Q(r->s5);
        default:
            return QString();
    }
}

}  // namespace

// The table holds pointers to members, not sources, so one static table serves every instance;
// callers apply an entry to their own object with this->*.
const std::array<TdataModulReport::TPipelineEntry, 21>& TdataModulReport::PipelineTable() {
    using M = TdataModulReport;
    // The size is written out and must change together with the entries: too many do not compile,
    // while too few would leave entries at the end that name no source.
    static const std::array<TPipelineEntry, 21> table{{
        {&M::ppJITPipeStueckliste, true},
        {&M::ppJITPipeEingabedaten, true},
        {&M::ppJITPipeGesamterg, true},
        {&M::ppJITPipeBelastungen, true},
        {&M::ppJITPipeHinweise, true},
        {&M::ppJITPipeBracketEingabe, true},
        {&M::ppJITPipeBracketEingabeSchrauben, true},
        {&M::ppJITPipeBracketEinwirkung, true},
        {&M::ppJITPipelineBracketLasten, false},
        {&M::ppJITPipelineBracketSeismicLasten, false},
        {&M::ppJITPipelineBracketLastenTotal, false},
        {&M::ppJITPipelineSeismicLasten, false},
        {&M::ppJITPipelineLastenTotal, false},
        {&M::ppJITPipeLasten, true},
        {&M::ppJITPipeAnkerlasten, true},
        {&M::ppJITPipeNachweis1, true},
        {&M::ppJITPipeNachweis2, true},
        {&M::ppJITPipeNachweis3, true},
        {&M::ppJITPipeNachweis4, true},
        {&M::ppJITPipeNachweisKurz1, true},
        {&M::ppJITPipeNachweisKurz2, true},
    }};
    return table;
}

// Names come out in table order, read from this instance's own sources.
std::vector<std::string> TdataModulReport::PipelineNames() const {
    std::vector<std::string> names;
    for (const TPipelineEntry& entry : PipelineTable())
        names.push_back((this->*entry.source).Name().toStdString());
    return names;
}

// Gives each source of the table its value function, then links the verification tables. The
// functions call back into this object, so it must stay at its address for as long as the sources
// may ask for values.
void TdataModulReport::BindPipelines() {
    for (const TPipelineEntry& entry : PipelineTable()) {
        report::RowSource* pipe = &(this->*entry.source);
        const report::RowSource* self = pipe;
        // The function captures the source's address because FieldValue recognises a pipeline by
        // address; a copy of the source would match none of its branches.
        pipe->SetValueFunction(
            [this, self](int record, const QString& field) { return FieldValue(*self, record, field); });
    }
    // Under every master row the detail rows whose Master equals the master's ID, in array order.
    ppJITPipeNachweis2.SetMaster(&ppJITPipeNachweis1, "ID", "Master");
    // The long verification is a chain of four levels, each linked to the one directly above. A
    // level 1 row with Detail 3 answers 3 as its ID and so takes the level 2 rows whose Master is
    // 3; their own Detail then selects the level 3 rows.
    ppJITPipeNachweis3.SetMaster(&ppJITPipeNachweis2, "ID", "Master");
    ppJITPipeNachweis4.SetMaster(&ppJITPipeNachweis3, "ID", "Master");
    // The short verification has two levels only and shares no rows with the chain above.
    ppJITPipeNachweisKurz2.SetMaster(&ppJITPipeNachweisKurz1, "ID", "Master");
}

// Answers one cell in two steps: the field name becomes a position in the declared list, then the
// source's address picks the array and the meaning of that position.
QVariant TdataModulReport::FieldValue(const report::RowSource& pipe, int record, const QString& field) const {
    const QString& name = pipe.Name();
    // The result is -1 for an undeclared name. That passes the upper limits tested below, such as
    // index < 2, but ends in a default branch.
    const int index = static_cast<int>(FieldsOf(name).indexOf(field));

    if (&pipe == &ppJITPipeStueckliste) {
        const TPipeRecord* r = Row(FStueckliste, record);
        if (!r) return QString();
        switch (index) {
            case 0:
                // The position number is not stored; it follows from the row's place, so record 0
                // prints 1.
                return record + 1;
            case 1:
                // In this table Master and Detail hold numbers to print, not links between rows.
                return QString::number(r->Master);
            case 2:
                return Q(r->s1);
            case 3:
                // Zero or a negative number leaves the cell blank; 4 prints as "4".
                return r->Detail <= 0 ? QString() : QString::number(r->Detail);
            case 4:
                return Q(r->s2);
            case 5:
                return Q(r->s3);
            default:
                return QString();
        }
    }
    // The limit repeats the number of fields declared in FieldsOf. A third field added there would
    // stay blank until the limit here is raised as well, and the same holds for the text tables
    // below.
    if (&pipe == &ppJITPipeEingabedaten)
        return index < 2 ? TextField(FEingabeArray, record, index) : QString();
    if (&pipe == &ppJITPipeGesamterg)
        return index < 1 ? TextField(FGesamtErgArray, record, index) : QString();
    if (&pipe == &ppJITPipeBelastungen)
        return index < 2 ? TextField(FBelastungenArray, record, index) : QString();
    if (&pipe == &ppJITPipeHinweise)
        return index < 1 ? TextField(FZusFassungArray, record, index) : QString();
    if (&pipe == &ppJITPipeBracketEingabe)
        return index < 3 ? TextField(FBracketEingabeArray, record, index) : QString();
    if (&pipe == &ppJITPipeBracketEingabeSchrauben)
        return index < 2 ? TextField(FBracketEingabeSchraubenArray, record, index) : QString();
    if (&pipe == &ppJITPipeBracketEinwirkung)
        return index < 3 ? TextField(FBracketEinwirkungArray, record, index) : QString();

    // The load tables with their mark of the governing load point in the sixth column.
    const auto loadTable = [&](const TPipeArray& arr, bool richMark) -> QVariant {
        // The row is tested before the mark, since the governing index may lie beyond the end of
        // this table and must not put a mark on a row that does not exist.
        if (!Row(arr, record)) return QString();
        if (index < 5) return TextField(arr, record, index);
        // The sixth column is derived, not stored: with FMassgebendeDL at 2, the third row gets
        // the mark and the others stay blank.
        if (index == 5 && record == FMassgebendeDL) {
            if (!richMark) return QString::fromUtf8("(\u00B9)");
            return Q(Utf8(FRTF.UnicodeText(TRTF::Right(u"(\u00B9)"), 20)));
        }
        return QString();
    };
    // Of these five tables only this one takes the mark as plain text; the others get it as
    // right-aligned RTF.
    if (&pipe == &ppJITPipelineBracketLasten) return loadTable(FBracketLastenArray, false);
    if (&pipe == &ppJITPipelineBracketSeismicLasten) return loadTable(FBracketSeismicLastenArray, true);
    if (&pipe == &ppJITPipelineBracketLastenTotal) return loadTable(FBracketLastenTotalArray, true);
    if (&pipe == &ppJITPipelineSeismicLasten) return loadTable(FSeismicLastenArray, true);
    if (&pipe == &ppJITPipelineLastenTotal) return loadTable(FLastenTotalArray, true);

    if (&pipe == &ppJITPipeLasten) return LoadRowField(record, index);
    if (&pipe == &ppJITPipeAnkerlasten) return AnchorRowField(record, index);

    if (&pipe == &ppJITPipeNachweis1) {
        const TPipeRecord* r = Row(FNachweis1Array, record);
        // From here on the verification tables answer 0, not an empty string, for a missing row or
        // an undeclared field.
        if (!r) return 0;
        // Detail is a row's own number and Master that of its parent; the links set in
        // BindPipelines rest on this.
        if (index == 0) return r->Detail;
        if (index == 1) return Q(Rich(Utf8(TRTF::Bold(Utf16(r->s1)))));
        return 0;
    }
    if (&pipe == &ppJITPipeNachweis2 || &pipe == &ppJITPipeNachweis3) {
        // Levels 2 and 3 share one layout. Level 2 declares no fourth field, so case 3 is reached
        // for level 3 only.
        const TPipeRecord* r = Row(&pipe == &ppJITPipeNachweis2 ? FNachweis2Array : FNachweis3Array, record);
        if (!r) return 0;
        switch (index) {
            case 0:
                return r->Master;
            case 1:
                return r->Detail;
            case 2:
                return Q(r->s1);
            case 3:
                return Q(r->s2);
            default:
                return 0;
        }
    }
    if (&pipe == &ppJITPipeNachweis4) {
        const TPipeRecord* r = Row(FNachweis4Array, record);
        if (!r) return 0;
        switch (index) {
            case 0:
                return r->Master;
            case 3:
                return Q(r->s1);
            case 4:
                return Q(r->s2);
            default:
                return 0;  // the two graphic fields
        }
    }
    if (&pipe == &ppJITPipeNachweisKurz1) {
        const TPipeRecordKurzNachweis* r = Row(FNachweisKurz1Array, record);
        if (!r) return 0;
        switch (index) {
            case 0:
                return r->Detail;
            case 1:
                return Q(r->s1);
            case 2:
                // Value is already in percent: 87.5 is printed as such, without a factor of 100.
                // The doubled sign in the format yields one percent sign.
                return Q(FormatText("%.2f %%", {r->Value}));
            default:
                return 0;
        }
    }
    if (&pipe == &ppJITPipeNachweisKurz2) {
        const TPipeRecordKurzNachweis* r = Row(FNachweisKurz2Array, record);
        if (!r) return 0;
        switch (index) {
            case 0:
                return r->Master;
            case 1:
                return r->Detail;
            case 2:
                return Q(r->s1);
            case 3:
                // hasValue separates a row without a utilisation, which stays blank, from one
                // whose utilisation is 0.
                return r->hasValue ? Q(FormatText("%.2f %%", {r->Value})) : QString();
            // Position 4, "Formel", has no case and answers 0; the formula text goes out through
            // "RTFFormel".
            case 5:
                return Q(r->s2);
            default:
                return 0;
        }
    }
    // Reached only by a source that is none of the members compared above.
    return QString();
}

// Row i of the design-load table is design load i of the governing load position.
QVariant TdataModulReport::LoadRowField(int record, int index) const {
    if (!FLS) return QString();
    const TCustomDesignLoad* load = FLS->Bemessungslasten().Items(record);
    if (!load) return QString();
    // The product mode changes only the number of decimals here. The values are printed as the
    // load returns them, with no conversion of units.
    const bool imperial = ProductMode() == pmUSA_imperial;
    const auto cell = [&](const std::string& text, bool centre) {
        const std::u16string t = Utf16(text);
        return Q(Utf8(FRTF.UnicodeText(centre ? TRTF::Center(t) : TRTF::Right(t), 20)));
    };
    switch (index) {
        case 0:
            return cell(FormatText("%d", {static_cast<long long>(record) + 1}), true);
        case 1:
            return cell(FormatText(imperial ? "%.3f" : "%.0f", {load->x()}), false);
        case 2:
            return cell(FormatText(imperial ? "%.0f" : "%.2f", {load->Nd()}), false);
        // The y component comes before the x component, here and in the anchor table; the column
        // headings must follow that order.
        case 3:
            return cell(FormatText(imperial ? "%.0f" : "%.2f", {load->Vyd()}), false);
        case 4:
            return cell(FormatText(imperial ? "%.0f" : "%.2f", {load->Vxd()}), false);
        case 5:
            // Rows without the mark still pass through the cell formatting, so their sixth column
            // is an empty formatted cell, not an empty string.
            return cell(record == FMassgebendeDL ? "(\u00B9)" : "", false);
        default:
            return QString();
    }
}

// Row i of the anchor table is anchor load i; with seismic option D and a seismic share above 20 %
// in the design loads, the over-strength factor is applied to the seismic part.
QVariant TdataModulReport::AnchorRowField(int record, int index) const {
    // The load position supplies the anchor loads, and the position supplies the seismic settings;
    // without either the row is blank.
    if (!FLS || !FPosition) return QString();
    const TCustomAnchorLoad* load = FLS->Ankerlasten().Items(record);
    if (!load) return QString();
    const bool imperial = ProductMode() == pmUSA_imperial;
    const bool optionD = FPosition->Loads().SeismicType() == seiOptionD;
    const double omega = FPosition->Loads().SeismicValue();
    const TDesignLoadList& design = FLS->Bemessungslasten();
    // Takes the seismic part out of the design value and puts it back multiplied by omega: with d
    // 10, seismic 4 and omega 2.5 the result is 10 - 4 + 10 = 16. If either condition fails, d is
    // printed unchanged.
    const auto withOmega = [&](double d, double seismic, bool above20) {
        return optionD && above20 ? d - seismic + omega * seismic : d;
    };
    const auto cell = [&](const std::string& text, bool centre) {
        const std::u16string t = Utf16(text);
        return Q(Utf8(FRTF.UnicodeText(centre ? TRTF::Center(t) : TRTF::Right(t), 20)));
    };
    const char* force = imperial ? "%.0f" : "%.2f";
    switch (index) {
        case 0:
            return cell(FormatText("%d", {static_cast<long long>(record) + 1}), true);
        case 1:
            return cell(FormatText(imperial ? "%.3f" : "%.0f", {load->x()}), false);
        case 2:
            // The 20 % test is made on the design loads, not on this anchor, so it gives the same
            // answer for every row. Each force direction has its own test, so tension may be
            // raised while shear is not.
            return cell(
                FormatText(force, {withOmega(load->Nd(), load->Nue(), design.HasNueAbout20Percent())}),
                false);
        case 3:
            return cell(
                FormatText(force, {withOmega(load->Vyd(), load->Vuey(), design.HasVueyAbout20Percent())}),
                false);
        case 4:
            return cell(
                FormatText(force, {withOmega(load->Vxd(), load->Vuex(), design.HasVuexAbout20Percent())}),
                false);
        case 5:
            // The anchor mark follows its own index, FMassgebendeAL, and uses a superscript 2 to
            // keep it apart from the load point's superscript 1.
            return cell(record == FMassgebendeAL ? "(\u00B2)" : "", false);
        default:
            return QString();
    }
}
