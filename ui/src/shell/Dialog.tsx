import { useId, type ReactNode } from 'react';
import { DialogLayer } from './DialogLayer';

interface DialogProps {
  title: ReactNode;
  /** Cancel by Escape or a click on the backdrop; each dialog treats it as its own Cancel. */
  onCancel: () => void;
  /** Enter in a field: the dialog's one obvious action. Left out where a key must not decide (Delete). */
  onConfirm?: () => void;
  /** 'alertdialog' for a question before data is replaced or deleted; its focus starts on the first button, Cancel. */
  role?: 'dialog' | 'alertdialog';
  /** The button row: the secondary button first, the primary one last. */
  buttons: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** The frame of every dialog: a card with a title, the body and a row of buttons, on a dimmed backdrop. */
export function Dialog({ title, onCancel, onConfirm, role, buttons, className, children }: DialogProps) {
  const titleId = useId();
  const bodyId = useId();
  return (
    <DialogLayer
      role={role}
      labelledBy={titleId}
      describedBy={role === 'alertdialog' ? bodyId : undefined}
      cardClassName={className ? `vuo-dialog ${className}` : 'vuo-dialog'}
      onDismiss={onCancel}
      onConfirm={onConfirm}
    >
      <h2 id={titleId} className="vuo-dialog__title">
        {title}
      </h2>
      <div id={bodyId} className="vuo-dialog__body">
        {children}
      </div>
      <div className="vuo-dialog__buttons">{buttons}</div>
    </DialogLayer>
  );
}

export function SecondaryButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" className="vuo-button vuo-button--secondary" onClick={onClick}>
      {children}
    </button>
  );
}

export function PrimaryButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" className="vuo-button vuo-button--primary" onClick={onClick}>
      {children}
    </button>
  );
}
