import type { ReactNode } from 'react';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface PrintChoiceDialogProps {
  title: string;
  onCancel: () => void;
  onPrint: () => void;
  children: ReactNode;
}

/** What a print covers, chosen before it: Cancel, or Print (Enter). */
export function PrintChoiceDialog({ title, onCancel, onPrint, children }: PrintChoiceDialogProps) {
  const t = useStrings();
  return (
    <Dialog
      title={title}
      onCancel={onCancel}
      onConfirm={onPrint}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onPrint}>Print</PrimaryButton>
        </>
      }
    >
      {children}
    </Dialog>
  );
}
