import type { ReactNode } from 'react';
import './PageFrame.css';

/** The shared frame of the read-only pages: a centred column holding one white card. */
export function PageFrame({ children }: { children: ReactNode }) {
  return (
    <div className="vuo-page">
      <article className="vuo-page__card">{children}</article>
    </div>
  );
}
