import { useId, useRef, type MouseEvent, type ReactNode } from 'react';
import './Dialog.css';

interface DialogProps {
  title: ReactNode;
  /** A click on the backdrop; each dialog treats it as its own Cancel (or Save). */
  onBackdropClick: () => void;
  /** The button row: the secondary button first, the primary one last. */
  buttons: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** The frame of every dialog: a card on a dimmed backdrop. No key closes or confirms it. */
export function Dialog({ title, onBackdropClick, buttons, className, children }: DialogProps) {
  const titleId = useId();
  // A press that starts inside the card and ends on the backdrop (selecting
  // text in a field, say) must not count as a click on the backdrop.
  const pressedOnBackdrop = useRef(false);
  const onMouseDown = (event: MouseEvent) => {
    pressedOnBackdrop.current = event.target === event.currentTarget;
  };
  const onClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget && pressedOnBackdrop.current) onBackdropClick();
    pressedOnBackdrop.current = false;
  };
  return (
    <div className="vuo-dialog-backdrop" onMouseDown={onMouseDown} onClick={onClick}>
      <div
        className={className ? `vuo-dialog ${className}` : 'vuo-dialog'}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        onClick={(event) => event.stopPropagation()}
      >
        <h2 id={titleId} className="vuo-dialog__title">
          {title}
        </h2>
        <div className="vuo-dialog__body">{children}</div>
        <div className="vuo-dialog__buttons">{buttons}</div>
      </div>
    </div>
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
