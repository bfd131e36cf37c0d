import type { RefObject } from 'react';
import { createPortal } from 'react-dom';
import './DiaryHover.css';

export interface DiaryHoverState {
  /** Top-left corner in window coordinates, fixed while shown. */
  x: number;
  y: number;
  label: string;
  lines: readonly string[];
}

interface DiaryHoverProps {
  hover: DiaryHoverState;
  cardRef: RefObject<HTMLDivElement>;
  onLeave: (to: EventTarget | null) => void;
}

/** The preview of a step's diary, drawn straight into the document body above everything else. */
export function DiaryHover({ hover, cardRef, onLeave }: DiaryHoverProps) {
  return createPortal(
    <div
      ref={cardRef}
      className="vuo-diary-hover no-print"
      role="tooltip"
      style={{ left: hover.x, top: hover.y }}
      onMouseLeave={(event) => onLeave(event.relatedTarget)}
    >
      <div className="vuo-diary-hover__title">Diary</div>
      <div className="vuo-diary-hover__label">{hover.label}</div>
      <div className="vuo-diary-hover__body">
        {hover.lines.map((line, index) => (
          <div key={index} className="vuo-diary-hover__line">
            {line}
          </div>
        ))}
      </div>
    </div>,
    document.body,
  );
}
