// The attachment windows of contacts and affairs and their headings.
#include "ClientSubRecordAttachments.h"

#include "ClientSubRecords.h"
#include "TQZDBEdit.h"

#include <QLabel>

using qz::clients::SubRecordModule;

// Names the client and its contact or affair in the headings of the attachment windows.
// HeadingText builds the line from the module's captions and the owner and client fields, which
// the opener sets before the list is shown. The list's FormShow passes that line to the base in
// two parts, then puts it whole on the label; CreateEditor gives document editors a heading of
// their own. The concrete classes only choose module, kind and editor class.
TClientSubRecordAttachmentEditForm::TClientSubRecordAttachmentEditForm(const qz::AttachmentKind& kind, QWidget* owner)
    : TEditAttachmentForm(kind, owner)
{
}

void TClientSubRecordAttachmentEditForm::FormShow()
{
    // The base runs first, so its text on Label1 cannot replace Heading afterwards.
    TEditAttachmentForm::FormShow();
    if (!Heading.isEmpty())
        Label1->setText(Heading);
}

// Module is kept as a reference, so the module object has to outlive the window.
TClientSubRecordAttachmentListForm::TClientSubRecordAttachmentListForm(const SubRecordModule& module, bool pictures,
                                                                       QWidget* owner)
    : TSelectAttachmentForm(pictures ? module.pictureKind() : module.documentKind(), owner), Module(module), pictures_(pictures)
{
}

QString TClientSubRecordAttachmentListForm::clientPart() const
{
    return qz::clients::clientHeading(ClientId, ClientName);
}

QString TClientSubRecordAttachmentListForm::HeadingText() const
{
    const QString numberCaption = Module.captions->value(Module.numberColumn());
    const QString number = numberCaption + QLatin1Char(':') + OwnerNumber;
    // With caption N and number 7, a number-first document list reads "N:7", two blanks, client;
    // other lists put the client first.
    const bool hasNumber = !numberCaption.isEmpty() && !OwnerNumber.isEmpty();
    // Without a number to name, no lone ":" leads the line.
    if (!pictures_ && Module.documentsNumberFirst)
        return hasNumber ? number + QStringLiteral("  ") + clientPart() : clientPart();
    if (hasNumber)
        return clientPart() + QStringLiteral("  ") + number;
    // The record's name stands in only when no number can be shown. Number-first document lists
    // have already returned above.
    const QString nameCaption = Module.captions->value(Module.nameColumn());
    if (!nameCaption.isEmpty() && !OwnerName.isEmpty())
        return clientPart() + QStringLiteral("  ") + nameCaption + QLatin1Char(':') + OwnerName;
    return clientPart();
}

void TClientSubRecordAttachmentListForm::FormShow()
{
    // The base joins the two parts with one blank.
    const QString heading = HeadingText();
    // Cutting at the last double blank and keeping its second blank restores the spacing: "A  B"
    // splits into "A" and " B", which the base's blank joins to "A  B" again.
    const qsizetype split = heading.lastIndexOf(QStringLiteral("  "));
    OwnerCaption1 = split < 0 ? heading : heading.left(split);
    OwnerCaption2 = split < 0 ? QString() : heading.mid(split + 1);
    TSelectAttachmentForm::FormShow();
    Label1->setText(heading);
}

TEditAttachmentForm* TClientSubRecordAttachmentListForm::CreateEditor()
{
    // A picture editor keeps an empty Heading, so its FormShow leaves the base's text in place.
    TClientSubRecordAttachmentEditForm* editor = NewEditor();
    editor->EnsureCreated();
    // A document editor names the client (after the record's number where the list begins with it).
    if (!pictures_)
        editor->Heading = Module.documentsNumberFirst ? HeadingText() : clientPart();
    return editor;
}

TSelectClientTruckFileForm::TSelectClientTruckFileForm(QWidget* owner)
    : TClientSubRecordAttachmentListForm(qz::clients::ContactModule(), false, owner)
{
}
// The editor receives the list's own Kind(), so both work on the same attachment kind.
TClientSubRecordAttachmentEditForm* TSelectClientTruckFileForm::NewEditor() { return new TEditClientTruckFileForm(Kind()); }

TSelectClientTruckPictureForm::TSelectClientTruckPictureForm(QWidget* owner)
    : TClientSubRecordAttachmentListForm(qz::clients::ContactModule(), true, owner)
{
}
TClientSubRecordAttachmentEditForm* TSelectClientTruckPictureForm::NewEditor() { return new TEditClientTruckPictureForm(Kind()); }

TSelectClientDemandFileForm::TSelectClientDemandFileForm(QWidget* owner)
    : TClientSubRecordAttachmentListForm(qz::clients::AffairModule(), false, owner)
{
}
TClientSubRecordAttachmentEditForm* TSelectClientDemandFileForm::NewEditor() { return new TEditClientDemandFileForm(Kind()); }

TSelectClientDemandPictureForm::TSelectClientDemandPictureForm(QWidget* owner)
    : TClientSubRecordAttachmentListForm(qz::clients::AffairModule(), true, owner)
{
}
TClientSubRecordAttachmentEditForm* TSelectClientDemandPictureForm::NewEditor()
{
    return new TEditClientDemandPictureForm(Kind());
}
