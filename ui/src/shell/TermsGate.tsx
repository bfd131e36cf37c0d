import { useEffect, useRef } from 'react';
import { SHOWN_VERSION } from '../productVersion';
import { TermsText } from './termsText';
import './TermsGate.css';

/** Covers the application until the user agrees; there is no other way past it. */
export function TermsGate({ onAgree }: { onAgree: () => void }) {
  const card = useRef<HTMLDivElement>(null);
  // Focus starts on the card so that a screen reader reads the terms first.
  useEffect(() => card.current?.focus(), []);
  return (
    <div className="vuo-terms-backdrop">
      <div
        ref={card}
        className="vuo-terms"
        role="dialog"
        aria-modal="true"
        aria-labelledby="vuo-terms-heading"
        tabIndex={-1}
      >
        <h1 id="vuo-terms-heading" className="vuo-terms__heading">
          VERSION {SHOWN_VERSION} BETA
        </h1>
        <div className="vuo-terms__text">
          <TermsText />
        </div>
        <div className="vuo-terms__buttons">
          <button type="button" className="vuo-button vuo-button--primary" onClick={onAgree}>
            I Agree
          </button>
        </div>
      </div>
    </div>
  );
}
