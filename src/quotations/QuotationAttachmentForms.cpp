// The quotation attachment windows: their sizes and title lines.
#include "QuotationAttachmentForms.h"

#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TQZDBEdit.h"

#include <QAbstractButton>

#include <QLabel>

namespace {

// The default caption is used only when the key is missing; a caption stored as empty text is
// taken as it is. With the default, the name "A" gives "客户名称:A".
QString clientPart(const QString& name)
{
    return gClientCaptions.value(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")) + QLatin1Char(':') + name;
}

QString productPart(const QString& name)
{
    return gProductCaptions.value(QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称")) + QLatin1Char(':') + name;
}

} // namespace

TQuotationAttachmentListForm::TQuotationAttachmentListForm(const qz::AttachmentKind& kind, QWidget* owner)
    : TSelectAttachmentForm(kind, owner)
{
}

TEditClientEndproductFileForm::TEditClientEndproductFileForm(QWidget* owner)
    : TEditAttachmentForm(qz::quotations::QuotationFileKind(), owner)
{
}

TEditClientEndproductPictureForm::TEditClientEndproductPictureForm(QWidget* owner)
    : TEditAttachmentForm(qz::quotations::QuotationPictureKind(), owner)
{
}

void TQuotationAttachmentListForm::FormShow()
{
    // Two blanks apart (the label adds one).
    OwnerRecordId = QuoteId;
    OwnerCaption1 = clientPart(ClientName);
    OwnerCaption2 = QLatin1Char(' ') + productPart(ProductName);
    // The base call comes last because the record id and both captions set above are its input.
    TSelectAttachmentForm::FormShow();
}

TEditAttachmentForm* TSelectClientEndproductFileForm::CreateEditor()
{
    // The editor is returned as a raw pointer for the caller to handle. It gets the names
    // separately, as its FormShow builds a title with its own spacing.
    auto* editor = TQZForm::Create<TEditClientEndproductFileForm>();
    editor->QuoteId = QuoteId;
    editor->ClientName = ClientName;
    editor->ProductName = ProductName;
    return editor;
}

TEditAttachmentForm* TSelectClientEndproductPictureForm::CreateEditor()
{
    auto* editor = TQZForm::Create<TEditClientEndproductPictureForm>();
    editor->QuoteId = QuoteId;
    // The finished title is copied from the list's label, so the picture editor shows the same
    // line. The label must already have its text, which means the list has been shown before.
    editor->TitleText = Label1->text();
    return editor;
}

void TEditClientEndproductFileForm::FormShow()
{
    // The base runs first, so that the title set below replaces whatever it put in the label.
    TEditAttachmentForm::FormShow();
    // The document editor sets its names three blanks apart.
    Label1->setText(clientPart(ClientName) + QStringLiteral("   ") + productPart(ProductName));
}

void TEditClientEndproductPictureForm::FormShow()
{
    TEditAttachmentForm::FormShow();
    Label1->setText(TitleText);
}

namespace qz::quotations {

void OpenQuotationAttachments(bool pictures, QAbstractButton* button, DataSet& quotes, const QString& clientName,
                              const TRightFlags& rights, const QString& emptyMessage)
{
    // A closed or empty query has no current quotation to read the id from, so the user gets the
    // caller's message and no window is created.
    if (!quotes.active() || quotes.isEmpty()) {
        ShowPrompt(emptyMessage);
        return;
    }
    button->setEnabled(false);
    // Declared before the windows are made, so the button is enabled again on each way out,
    // including an exception while a window is created or shown.
    Finally enable([button] { button->setEnabled(true); });
    std::unique_ptr<TQuotationAttachmentListForm> list;
    if (pictures)
        list.reset(TQZForm::Create<TSelectClientEndproductPictureForm>());
    else
        list.reset(TQZForm::Create<TSelectClientEndproductFileForm>());
    // Both list windows share this base, so the fields are filled once for either kind. They must
    // be set before execModal, as FormShow builds the title from them.
    list->QuoteId = quotes.fieldByName(QStringLiteral("CLIENT_QUOTE_ID"))->asString();
    list->ClientName = clientName;
    list->ProductName = quotes.fieldByName(QStringLiteral("ENDPRODUCT_NAME"))->asString();
    list->Rights = rights;
    ForceFocus(list.get());
    ui::execModal(*list);
}

} // namespace qz::quotations
